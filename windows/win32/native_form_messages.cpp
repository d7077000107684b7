// The native form's messages: the window procedure, the commands its controls send, and the
// mouse releases and focus changes caught on the controls, turned into the forms' events.
#include "windows/win32/native_form.h"

// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "windows/forms/enter_rule.h"
#include "windows/forms/find_description.h"
#include "windows/forms/focus_rule.h"
#include "windows/forms/form1_description.h"
#include "windows/forms/form2_description.h"
#include "windows/forms/installed_maps_description.h"
#include "windows/forms/list_position.h"
#include "windows/forms/save_setup_description.h"
#include "windows/forms/setups_description.h"
#include "windows/win32/caption_fit.h"
#include "windows/win32/combo_items.h"
#include "windows/win32/control_painting.h"
#include "windows/win32/form_class.h"
#include "windows/win32/mouse_buttons.h"

namespace obrisk::win32 {
namespace {

using forms::ControlKind;
using K = ControlKind;

}  // namespace

template <class Id>
LRESULT CALLBACK NativeForm<Id>::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // The form came with the window's creation; it stays in the class's slot until the end.
        auto* made = static_cast<NativeForm*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(hwnd, kFormSlot, reinterpret_cast<LONG_PTR>(made));
        made->window_ = hwnd;
    }
    auto* self = reinterpret_cast<NativeForm*>(::GetWindowLongPtrW(hwnd, kFormSlot));
    // The few messages before WM_NCCREATE, such as WM_GETMINMAXINFO, find no form yet.
    if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_GETOBJECT) self->annotations_.clientAsks();
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, kFormSlot, 0);
        self->window_ = nullptr;
        for (Native& n : self->natives_) n = {};
        self->focus_ = nullptr;
        self->later_.clear();
        const LRESULT r = ::DefWindowProcW(hwnd, message, wParam, lParam);
        self->hooks_.destroyed();
        return r;
    }
    return self->handle(message, wParam, lParam);
}

template <class Id>
LRESULT NativeForm<Id>::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            command(wParam, lParam);
            return 0;
        case WM_DRAWITEM:
            drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            const Control* s = describedControl(reinterpret_cast<HWND>(lParam));
            if (s && s->textColour) {
                ::SetTextColor(dc,
                               RGB(s->textColour->red, s->textColour->green, s->textColour->blue));
            }
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_SETCURSOR: {
            const Control* s = describedControl(reinterpret_cast<HWND>(wParam));
            if (s && s->cursor == forms::Cursor::Crosshair && LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
                return TRUE;
            }
            break;
        }
        case WM_PAINT:
            paintLines();
            return 0;
        case WM_ACTIVATE:
            // As a dialog does: the focus goes back to the control that had it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND f = ::GetFocus(); holds(f) && f != window_) focus_ = f;
            } else if (focus_ && ::IsWindow(focus_) && ::IsWindowEnabled(focus_)) {
                ::SetFocus(focus_);
                return 0;
            }
            break;
        case WM_GETMINMAXINFO: {
            // A window taller than the screen, as at 144 dpi on a small one, keeps its size.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, target_.cx);
            limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, target_.cy);
            return 0;
        }
        case WM_NEXTDLGCTL: {
            HWND next = lParam ? reinterpret_cast<HWND>(wParam)
                               : ::GetNextDlgTabItem(window_, ::GetFocus(), wParam != 0);
            if (next) {
                ::SetFocus(next);
                if (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
                    ::SendMessageW(next, EM_SETSEL, 0, -1);
                }
            }
            return 0;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            layOut(HIWORD(wParam));
            return 0;
        }
        case DM_GETDEFID:
            // Dialog-style Enter asks for the default button; with none, it sends IDOK.
            if (const int id = enterTarget()) return MAKELRESULT(id, DC_HASDEFID);
            return 0;
        case kShowLater:
            if (!later_.empty()) {
                std::string text = std::move(later_.front());
                later_.pop_front();
                showMessage(text);
            }
            return 0;
        case WM_CLOSE:
            hooks_.closeAsked();
            close();
            return 0;
        case WM_ENDSESSION:
            if (wParam) hooks_.sessionEnding();
            return 0;
        case WM_DESTROY:
            closing_ = true;
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

template <class Id>
void NativeForm<Id>::command(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDOK) {
        // Enter that no default button takes (see enterTarget): the focused control does what
        // the rule says.
        const Control* s = describedControl(::GetFocus());
        if (s && forms::EnterIn(s->kind) == forms::EnterDoes::Click) raise(*s, forms::Click);
        return;
    }
    if (id == IDCANCEL) {
        // Escape, which dialog-style keys send as IDCANCEL.
        for (const Control& s : form_.controls) {
            if (s.cancelButton && ::IsWindowEnabled(control(s.id))) return raise(s, forms::Click);
        }
        return;
    }
    if (id < kFirstControlId) return;
    const auto index = static_cast<std::size_t>(id - kFirstControlId);
    if (index >= form_.controls.size()) return;
    const Control& s = form_.controls[index];
    if (lParam == 0) {
        if (s.kind == K::MenuEntry) raise(s, forms::Click);
        return;
    }
    switch (s.kind) {
        case K::PushButton:
        case K::CheckBox:
            if (code == BN_CLICKED) raise(s, forms::Click);
            break;
        case K::ComboBox:
            if (code == CBN_DROPDOWN) {
                fitDroppedList(native(s.id));
            } else if (code == CBN_SELCHANGE) {
                const auto at = ::SendMessageW(control(s.id), CB_GETCURSEL, 0, 0);
                if (at != CB_ERR) picked(s, at);
            } else if (code == CBN_EDITCHANGE && !settingText_) {
                native(s.id).position = itemOf(control(s.id), windowText(control(s.id)));
                raise(s, forms::Change);
            }
            break;
        case K::ListBox:
            if (code == LBN_SELCHANGE) raise(s, forms::Click);
            break;
        case K::TextBox:
        case K::MultiLineTextBox:
            if (code == EN_CHANGE && !settingText_) raise(s, forms::Change);
            break;
        default:
            break;
    }
}

template <class Id>
void NativeForm<Id>::drawItem(const DRAWITEMSTRUCT& item) {
    const Control* s = describedControl(item.hwndItem);
    if (!s) return;
    if (s->kind == K::Label) {
        drawLabel(item, font_->handle(), s->textColour);
    } else {
        drawPushButton(item, font_->handle(), dpi_, entersOn(*s));
    }
}

template <class Id>
void NativeForm<Id>::paintLines() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window_, &paint);
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = ::SelectObject(dc, pen);
    for (const Control& s : form_.controls) {
        if (s.kind != K::Line) continue;
        const RECT r = pixelsOf(s.at);
        ::MoveToEx(dc, r.left, r.top, nullptr);
        ::LineTo(dc, r.right, r.bottom);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    ::EndPaint(window_, &paint);
}

template <class Id>
LRESULT CALLBACK NativeForm<Id>::controlProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto& self = *reinterpret_cast<NativeForm*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const Control& s = *self.describedControl(hwnd);  // only the form's own controls come here
    const Native& n = self.native(s.id);
    if (message == WM_GETOBJECT) self.annotations_.clientAsks();
    if (message == WM_NCDESTROY) {
        // What screen readers were told of the control goes with it, and so does the subclass.
        self.annotations_.forget(hwnd);
        const WNDPROC original = hwnd == n.handle ? n.original : n.originalTarget;
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
    }
    return self.handleControl(s, hwnd, message, wParam, lParam);
}

template <class Id>
void NativeForm<Id>::picked(const Control& s, LRESULT at) {
    // The text field takes the item only after the notification: put it there first, so that
    // the pick reads the item.
    HWND h = control(s.id);
    const std::wstring item = itemText(h, at);
    settingText_ = true;
    ::SetWindowTextW(h, item.c_str());
    settingText_ = false;
    native(s.id).position = static_cast<int>(at);
    raise(s, forms::Click);
}

namespace {

// What a text field does without its text, or with only the beginning it shows: drawing,
// questions about the window rather than the text, moves of the mouse over it, its end.
bool leavesHeldText(UINT message) {
    switch (message) {
        case WM_SETREDRAW:
        case WM_PAINT:
        case WM_NCPAINT:
        case WM_ERASEBKGND:
        case WM_PRINT:
        case WM_PRINTCLIENT:
        case WM_NCHITTEST:
        case WM_SETCURSOR:
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
        case WM_MOUSELEAVE:
        case WM_NCMOUSELEAVE:
        case WM_GETDLGCODE:
        case WM_GETFONT:
        case WM_GETOBJECT:
        case WM_SHOWWINDOW:
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case WM_MOVE:
        case WM_ENABLE:
        case WM_QUERYUISTATE:
        case WM_UPDATEUISTATE:
        case WM_CHANGEUISTATE:
        case WM_DESTROY:
            return true;
        default:
            return false;
    }
}

}  // namespace

template <class Id>
void NativeForm<Id>::fillIn(Native& n, HWND field) {
    const std::wstring whole = std::move(n.held);
    n.held.clear();
    n.heldText.clear();
    const bool setting = std::exchange(settingText_, true);
    n.callOriginal(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(whole.c_str()));
    settingText_ = setting;
}

template <class Id>
LRESULT NativeForm<Id>::handleControl(const Control& s, HWND hwnd, UINT message, WPARAM wParam,
                                      LPARAM lParam) {
    Native& n = native(s.id);
    if (!n.held.empty() && hwnd == n.focusTarget) {
        // Whoever reads the field reads the whole text; whatever else uses it has it there
        // first. A text set replaces all of it.
        if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(n.held.size());
        if (message == WM_GETTEXT) {
            if (wParam == 0) return 0;
            const std::size_t count = std::min<std::size_t>(n.held.size(), wParam - 1);
            auto* to = reinterpret_cast<wchar_t*>(lParam);
            std::copy_n(n.held.data(), count, to);
            to[count] = L'\0';
            return static_cast<LRESULT>(count);
        }
        if (message == WM_SETTEXT) {
            n.held.clear();
            n.heldText.clear();
        } else if (!leavesHeldText(message)) {
            fillIn(n, hwnd);
        }
    }
    if (s.kind == K::ComboBox && hwnd == n.focusTarget && message == WM_KEYDOWN &&
        (wParam == VK_UP || wParam == VK_DOWN) && !(::GetKeyState(VK_MENU) & 0x8000) &&
        !::SendMessageW(n.handle, CB_GETDROPPEDSTATE, 0, 0)) {
        // The arrows go on from the item the text stands on, which the system's own box does
        // not keep after a typed text; its own list opened by Alt+arrow is left to it.
        const auto count = static_cast<int>(::SendMessageW(n.handle, CB_GETCOUNT, 0, 0));
        if (const auto next = forms::ArrowTarget(n.position, count, wParam == VK_DOWN)) {
            ::SendMessageW(n.handle, CB_SETCURSEL, static_cast<WPARAM>(*next), 0);
            picked(s, *next);
        }
        return 0;
    }
    if (s.kind == K::ComboBox && hwnd == n.handle &&
        (message == WM_SIZE || message == WM_SETFONT || message == WM_WINDOWPOSCHANGED)) {
        const LRESULT r = n.callOriginal(hwnd, message, wParam, lParam);
        widenTextField(hwnd);
        return r;
    }
    if (hwnd == n.handle && (s.events & forms::MouseUp)) {
        // A release reported before the box handles it, so before a click toggles it.
        if (const unsigned button = buttonOf(message, wParam)) {
            if (isPress(message)) {
                n.pressed |= button;
                if (button != 1 && !::GetCapture()) ::SetCapture(hwnd);
            } else if (isRelease(message) && (n.pressed & button)) {
                n.pressed &= ~button;
                if (button != 1 && !n.pressed && ::GetCapture() == hwnd) ::ReleaseCapture();
                raise(s, forms::MouseUp);
                if (!::IsWindow(hwnd)) return 0;
            }
        }
        if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd) n.pressed = 0;
    }
    if (s.kind == K::Frame && message == WM_ERASEBKGND) {
        // A group box leaves its inside to whoever is below it, and a window that clips its
        // controls paints nothing there: fill it, so that the frame is not a hole.
        RECT r{};
        ::GetClientRect(hwnd, &r);
        ::FillRect(reinterpret_cast<HDC>(wParam), &r, ::GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    if (s.kind == K::CheckBox && hwnd == n.handle) {
        if (message == WM_PAINT) {
            paintCheckBox(hwnd, ::GetSysColorBrush(COLOR_BTNFACE), font_->handle(), dpi_);
            return 0;
        }
        if (message == WM_ERASEBKGND) return TRUE;
        if (changesCheckBoxLook(message)) {
            // A state set to what it was leaves nothing to draw: the remembered options set
            // every box at each start, and each repaint is a round of requests to Wine's server.
            const bool setsState = message == BM_SETCHECK || message == BM_SETSTATE;
            const LRESULT before = setsState ? n.callOriginal(hwnd, BM_GETSTATE, 0, 0) : 0;
            const LRESULT r = n.callOriginal(hwnd, message, wParam, lParam);
            if (!setsState || n.callOriginal(hwnd, BM_GETSTATE, 0, 0) != before) {
                ::InvalidateRect(hwnd, nullptr, FALSE);
                ::UpdateWindow(hwnd);
            }
            return r;
        }
    }
    if (s.kind == K::PushButton && (message == WM_SETFOCUS || message == WM_KILLFOCUS)) {
        // The default button's dark edge moves to the button the focus is on, and back.
        for (const Control& other : form_.controls) {
            if (other.defaultButton && other.id != s.id) {
                ::InvalidateRect(control(other.id), nullptr, FALSE);
            }
        }
    }
    if (message == WM_KILLFOCUS && hwnd == n.focusTarget) {
        const LRESULT r = n.callOriginal(hwnd, message, wParam, lParam);
        // Where the focus went; whether that is a LostFocus is the forms' rule. The window
        // itself takes it only for its menu.
        using W = forms::FocusWent;
        HWND to = reinterpret_cast<HWND>(wParam);
        const W went = closing_                                    ? W::WindowClosing
                       : !to                                       ? W::OtherProgram
                       : to == n.handle || ::IsChild(n.handle, to) ? W::SameControl
                       : to == window_                             ? W::Menu
                       : holds(to)                                 ? W::OtherControl
                       : hooks_.inOtherForm(to)                    ? W::OtherForm
                                                                   : W::OtherProgram;  // or a box
        if (forms::RaisesLostFocus(went)) raise(s, forms::LostFocus);
        return r;
    }
    return n.callOriginal(hwnd, message, wParam, lParam);
}

// The procedures, which the rest of the form registers; all they call here comes with them.
template LRESULT CALLBACK NativeForm<forms::Form1Control>::windowProc(HWND, UINT, WPARAM, LPARAM);
template LRESULT CALLBACK NativeForm<forms::Form2Control>::windowProc(HWND, UINT, WPARAM, LPARAM);
template LRESULT CALLBACK NativeForm<forms::SaveSetupControl>::windowProc(HWND, UINT, WPARAM,
                                                                          LPARAM);
template LRESULT CALLBACK NativeForm<forms::SetupsControl>::windowProc(HWND, UINT, WPARAM, LPARAM);
template LRESULT CALLBACK NativeForm<forms::InstalledMapsControl>::windowProc(HWND, UINT, WPARAM,
                                                                              LPARAM);
template LRESULT CALLBACK NativeForm<forms::FindControl>::windowProc(HWND, UINT, WPARAM, LPARAM);
template LRESULT CALLBACK NativeForm<forms::Form1Control>::controlProc(HWND, UINT, WPARAM, LPARAM);
template LRESULT CALLBACK NativeForm<forms::Form2Control>::controlProc(HWND, UINT, WPARAM, LPARAM);
template LRESULT CALLBACK NativeForm<forms::SaveSetupControl>::controlProc(HWND, UINT, WPARAM,
                                                                           LPARAM);
template LRESULT CALLBACK NativeForm<forms::SetupsControl>::controlProc(HWND, UINT, WPARAM, LPARAM);
template LRESULT CALLBACK NativeForm<forms::InstalledMapsControl>::controlProc(HWND, UINT, WPARAM,
                                                                               LPARAM);
template LRESULT CALLBACK NativeForm<forms::FindControl>::controlProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace obrisk::win32
