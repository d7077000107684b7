#include "windows/win32/combo_items.h"

#include <algorithm>

#include "platform/windows_text.h"
#include "windows/win32/dpi.h"

namespace obrisk::win32 {

std::wstring itemText(HWND combo, LRESULT index) {
    std::wstring item(
        static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
    item.resize(static_cast<std::size_t>(
        ::SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()))));
    return item;
}

int itemOf(HWND combo, const std::wstring& text) {
    // An equal item is as long: Wine's search compares each item with the whole text, which a
    // long text (a remembered map name of 200,000 characters) makes slow.
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    bool asLong = false;
    for (LRESULT i = 0; i < count && !asLong; ++i) {
        asLong = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) ==
                 static_cast<LRESULT>(text.size());
    }
    if (!asLong) return -1;
    // CB_FINDSTRINGEXACT ignores letter case, but an item equal to the text is among those it
    // finds: the list asks for only those in turn, rather than for every item before. It goes
    // on from the item after the one it starts at and wraps round at the end.
    const std::string wanted = narrow(text);
    for (LRESULT from = -1;;) {
        const LRESULT at = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(from),
                                          reinterpret_cast<LPARAM>(text.c_str()));
        if (at == CB_ERR || at <= from) return -1;
        // The first equal letter for letter, as forms::PositionOf has it.
        if (narrow(itemText(combo, at)) == wanted) return static_cast<int>(at);
        from = at;
    }
}

int fitDroppedWidth(HWND combo, HFONT font, int dpi, LRESULT from, int widest) {
    // The list as wide as its widest item needs, as the classic list may be, however narrow
    // the box; the system takes the box's width where that is more.
    HDC dc = ::GetDC(combo);
    const HGDIOBJ old = ::SelectObject(dc, font);
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = from; i < count; ++i) {
        const std::wstring item = itemText(combo, i);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(combo, dc);
    const int bar = count > kDroppedItems ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int margins = 2 * ::GetSystemMetrics(SM_CXEDGE) + ::MulDiv(6, dpi, kDefaultDpi);
    ::SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + bar + margins), 0);
    return widest;
}

void widenTextField(HWND combo) {
    // The system keeps a pixel or two free on either side of the text field, which in a box
    // as narrow as the limits' leaves less than two digits of the replica fonts some systems
    // carry: the field takes all that lies between the frame and the arrow.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!::GetComboBoxInfo(combo, &info) || !info.hwndItem) return;
    RECT field{};
    ::GetWindowRect(info.hwndItem, &field);
    ::MapWindowPoints(HWND_DESKTOP, combo, reinterpret_cast<POINT*>(&field), 2);
    const int frame = ::GetSystemMetrics(SM_CXEDGE);
    const RECT wider{frame, field.top, info.rcButton.left, field.bottom};
    if (wider.right - wider.left <= field.right - field.left) return;
    ::MoveWindow(info.hwndItem, wider.left, wider.top, wider.right - wider.left,
                 wider.bottom - wider.top, TRUE);
}

void fitListExtent(HWND list, HFONT font, int dpi) {
    HDC dc = ::GetDC(list);
    const HGDIOBJ old = ::SelectObject(dc, font);
    int widest = 0;
    const auto count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length == LB_ERR) continue;
        std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<std::size_t>(length));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    // The system's list indents each item by a few pixels on both sides.
    const int margins = widest ? ::MulDiv(6, dpi, kDefaultDpi) : 0;
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + margins), 0);
}

}  // namespace obrisk::win32
