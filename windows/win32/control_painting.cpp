// The pictures follow the classic look: a push button's raised frame, pressed when pushed,
// with a dark edge while it has the focus or stands default; a check box's square at the left,
// centred on the caption's lines.
#include "windows/win32/control_painting.h"

#include <string>

#include "windows/forms/caption_layout.h"
#include "windows/win32/caption_fit.h"
#include "windows/win32/dpi.h"

namespace obrisk::win32 {
namespace {

// Keeps a font selected into a device context for a scope.
class Selected {
  public:
    Selected(HDC dc, HFONT font) : dc_(dc), old_(::SelectObject(dc, font)) {}
    ~Selected() { ::SelectObject(dc_, old_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

int scaled(int pixelsAt96, int dpi) {
    return ::MulDiv(pixelsAt96, dpi, kDefaultDpi);
}

}  // namespace

void drawLabel(const DRAWITEMSTRUCT& item, HFONT font, std::optional<forms::Rgb> colour) {
    const Selected selected(item.hDC, font);
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    const bool disabled = item.itemState & ODS_DISABLED;
    COLORREF text = ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    if (colour && !disabled) text = RGB(colour->red, colour->green, colour->blue);
    ::SetTextColor(item.hDC, text);
    drawCaption(item.hDC, windowText(item.hwndItem), item.rcItem, Align::TopLeft);
}

void drawPushButton(const DRAWITEMSTRUCT& item, HFONT font, int dpi, bool entered) {
    const Selected selected(item.hDC, font);
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    const bool focused = item.itemState & ODS_FOCUS;
    if (focused || entered) {
        // The dark edge a classic button wears while Enter acts on it.
        ::FrameRect(dc, &r, ::GetSysColorBrush(COLOR_WINDOWFRAME));
        ::InflateRect(&r, -1, -1);
    }
    ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    RECT room = r;
    ::InflateRect(&room, -scaled(3, dpi), -scaled(3, dpi));
    if (pushed) ::OffsetRect(&room, 1, 1);
    ::SetTextColor(dc,
                   ::GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const RECT used = drawCaption(
        dc, windowText(item.hwndItem), room, Align::Centre,
        forms::MayStackCaption(forms::ControlKind::PushButton, r.right - r.left, r.bottom - r.top));
    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT mark = used;
        ::InflateRect(&mark, 1, 1);
        ::IntersectRect(&mark, &mark, &room);
        ::DrawFocusRect(dc, &mark);
    }
}

void paintCheckBox(HWND box, HBRUSH background, HFONT font, int dpi) {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(box, &paint);
    {
        const Selected selected(dc, font);
        RECT r{};
        ::GetClientRect(box, &r);
        ::FillRect(dc, &r, background);
        const int size = scaled(13, dpi);
        RECT mark{r.left, r.top + (r.bottom - r.top - size) / 2, 0, 0};
        mark.right = mark.left + size;
        mark.bottom = mark.top + size;
        const auto state = ::SendMessageW(box, BM_GETSTATE, 0, 0);
        const bool enabled = ::IsWindowEnabled(box);
        UINT look = DFCS_BUTTONCHECK;
        if ((state & 3) == BST_CHECKED) look |= DFCS_CHECKED;
        if (state & BST_PUSHED) look |= DFCS_PUSHED;
        if (!enabled) look |= DFCS_INACTIVE;
        ::DrawFrameControl(dc, &mark, DFC_BUTTON, look);

        ::SetTextColor(dc, ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        const RECT room{mark.right + scaled(4, dpi), r.top, r.right, r.bottom};
        const RECT used = drawCaption(dc, windowText(box), room, Align::MiddleLeft);
        if (::GetFocus() == box) {
            RECT focus = used;
            ::InflateRect(&focus, 1, 0);
            ::IntersectRect(&focus, &focus, &r);
            ::DrawFocusRect(dc, &focus);
        }
    }
    ::EndPaint(box, &paint);
}

bool changesCheckBoxLook(UINT m) {
    switch (m) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case BM_SETSTATE:
        case BM_SETCHECK:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_UPDATEUISTATE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_CAPTURECHANGED:
        case WM_KEYDOWN:
        case WM_KEYUP:
            return true;
        default:
            return false;
    }
}

}  // namespace obrisk::win32
