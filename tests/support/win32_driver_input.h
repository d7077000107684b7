// What the Windows edition's window driver sends and reads: keys and characters posted as the
// system posts them, the messages handled on the fiber a modal window's loop waits on, and the
// controls of a form looked up by what has the focus.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows_text.h"
#include "support/win32_ui_fiber.h"
#include "windows/win32/accessible_annotations.h"
#include "windows/win32/message_loop.h"
#include "windows/win32/native_form.h"

namespace obrisk::test {

// What is queued, handled where a modal window opened by it leaves the scenario to go on.
inline void pump() {
    UiFiber::instance().run(win32::pumpMessages);
}

// A message sent that may open a modal window, then what it queued.
inline void onUi(std::function<void()> send) {
    UiFiber::instance().run([send = std::move(send)] {
        send();
        win32::pumpMessages();
    });
}

inline HWND textField(HWND control) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (::GetComboBoxInfo(control, &info) && info.hwndItem) return info.hwndItem;
    return control;
}

// How wide `text` runs in the font `control` draws with.
inline int textWidth(HWND control, std::string_view text) {
    const std::wstring w = wide(text);
    HDC dc = ::GetDC(control);
    HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return size.cx;
}

inline void activate(HWND window) {
    ::SetForegroundWindow(window);
    ::SetActiveWindow(window);
    pump();
}

inline void postKey(HWND to, WPARAM vk, bool extended = false) {
    const LPARAM flags = extended ? (1 << 24) : 0;
    ::PostMessageW(to, WM_KEYDOWN, vk, 1 | flags);
    ::PostMessageW(to, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u) | flags);
}

inline void postChars(HWND to, std::string_view text) {
    for (const wchar_t c : wide(text)) ::PostMessageW(to, WM_CHAR, c, 1);
}

template <class Id>
std::optional<Id> focusIn(const win32::NativeForm<Id>& form,
                          const forms::FormDescription<Id>& description) {
    if (::GetActiveWindow() != form.window()) return std::nullopt;
    const HWND focus = ::GetFocus();
    for (const auto& c : description.controls) {
        const HWND control = form.control(c.id);
        if (control && (control == focus || ::IsChild(control, focus))) return c.id;
    }
    return std::nullopt;
}

// What screen readers are told is no part of these scenarios.
class NoAnnotations final : public win32::AccessibleAnnotations {
  public:
    void annotateName(HWND, std::wstring_view) override {}
    void annotateLabelledBy(HWND, HWND) override {}
    void forget(HWND) override {}
};

inline std::wstring listItem(HWND list, LRESULT at) {
    std::wstring item(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, at, 0)), L'\0');
    ::SendMessageW(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(item.data()));
    return item;
}

inline std::vector<std::string> listItems(HWND list) {
    std::vector<std::string> items;
    const auto n = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) items.push_back(narrow(listItem(list, i)));
    return items;
}

}  // namespace obrisk::test
