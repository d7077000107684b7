// The native window behind each form. Controls stand in the window's z-order in the focus
// order first, which is the order dialog-style Tab follows; the rest come after in reverse,
// so that what lies within a frame is drawn over it.
#include "windows/win32/native_form.h"

#include <algorithm>

#include "platform/windows_text.h"
#include "windows/win32/caption_fit.h"
#include "windows/win32/dpi.h"

namespace obrisk::win32 {
namespace {

using forms::ControlKind;
using K = ControlKind;

constexpr wchar_t kClassName[] = L"ObriskLaunchForm";
constexpr wchar_t kFormProperty[] = L"ObriskLaunch.form";
constexpr wchar_t kIdProperty[] = L"ObriskLaunch.id";
constexpr UINT kShowLater = WM_APP + 1;
constexpr int kIconResource = 1;
constexpr int kDroppedItems = 8;

ATOM formClass() {
    static const ATOM atom = [] {
        HINSTANCE self = ::GetModuleHandleW(nullptr);
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = ::DefWindowProcW;  // replaced per window at creation
        c.hInstance = self;
        c.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        c.lpszClassName = kClassName;
        c.hIcon = static_cast<HICON>(
            ::LoadImageW(self, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
        c.hIconSm = static_cast<HICON>(::LoadImageW(self, MAKEINTRESOURCEW(kIconResource),
                                                    IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                    ::GetSystemMetrics(SM_CYSMICON), 0));
        return ::RegisterClassExW(&c);
    }();
    return atom;
}

DWORD frameStyle(forms::Border border) {
    return border == forms::Border::FixedSingle
               ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
               : WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

bool isMenu(K kind) {
    return kind == K::Menu || kind == K::MenuEntry;
}

// Events come from mouse buttons by these bits.
unsigned buttonOf(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
            return 1;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
            return 2;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP:
            return 4;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
        case WM_XBUTTONUP:
            return HIWORD(wParam) == XBUTTON1 ? 8 : 16;
        default:
            return 0;
    }
}

bool isPress(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN ||
           m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDOWN || m == WM_MBUTTONDBLCLK ||
           m == WM_XBUTTONDOWN || m == WM_XBUTTONDBLCLK;
}

bool isRelease(UINT m) {
    return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP || m == WM_XBUTTONUP;
}

// Messages after which a check box may have drawn itself its own way.
bool changesLook(UINT m) {
    return m == WM_SETFOCUS || m == WM_KILLFOCUS || m == BM_SETSTATE || m == BM_SETCHECK ||
           m == WM_ENABLE || m == WM_SETTEXT || m == WM_UPDATEUISTATE || isPress(m) ||
           isRelease(m) || m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CAPTURECHANGED ||
           m == WM_MOUSEMOVE;
}

}  // namespace

NativeForm::NativeForm(FormRows rows, Hooks hooks)
    : rows_(std::move(rows)), hooks_(std::move(hooks)), natives_(rows_.controls.size()) {}

NativeForm::~NativeForm() {
    if (window_) {
        closing_ = true;
        ::DestroyWindow(window_);
    }
}

void NativeForm::create() {
    formClass();
    const DWORD style = frameStyle(rows_.border);
    HMENU menu = createMenu();
    const std::wstring caption = wide(rows_.caption);
    window_ = ::CreateWindowExW(0, kClassName, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu,
                                ::GetModuleHandleW(nullptr), nullptr);
    if (!window_) return;
    ::SetPropW(window_, kFormProperty, this);
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc));
    dpi_ = dpiOf(window_);
    font_ = std::make_unique<DialogFont>(dpi_);

    std::vector<const ControlRow*> focusable, rest;
    for (const ControlRow& row : rows_.controls) {
        if (isMenu(row.kind) || row.kind == K::Line) continue;
        (forms::takesFocus(row.kind) ? focusable : rest).push_back(&row);
    }
    std::ranges::stable_sort(focusable, {}, &ControlRow::tabIndex);
    std::ranges::reverse(rest);
    for (const ControlRow* row : focusable) createControl(*row);
    for (const ControlRow* row : rest) createControl(*row);
    layOut(dpi_);
    focus_ = control(rows_.initialFocus);
}

HMENU NativeForm::createMenu() const {
    HMENU bar = nullptr;
    for (const ControlRow& row : rows_.controls) {
        if (row.kind != K::Menu) continue;
        if (!bar) bar = ::CreateMenu();
        HMENU popup = ::CreatePopupMenu();
        for (const ControlRow& entry : rows_.controls) {
            if (entry.kind != K::MenuEntry || entry.within != row.id) continue;
            ::AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(kFirstControlId + entry.id),
                          wide(entry.caption).c_str());
        }
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), wide(row.caption).c_str());
    }
    return bar;
}

void NativeForm::createControl(const ControlRow& row) {
    const wchar_t* cls = L"BUTTON";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (row.kind) {
        case K::PushButton:
            // Drawn here, so that a caption the font makes too wide still shows whole.
            style |= BS_OWNERDRAW | WS_TABSTOP;
            break;
        case K::CheckBox:
            style |= BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP;
            break;
        case K::Frame:
            style |= BS_GROUPBOX;
            break;
        case K::ComboBox:
            cls = L"COMBOBOX";
            style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
            break;
        case K::TextBox:
            cls = L"EDIT";
            style |= ES_AUTOHSCROLL | WS_TABSTOP;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case K::MultiLineTextBox:
            cls = L"EDIT";
            style |= ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_HSCROLL | WS_TABSTOP;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case K::Label:
            cls = L"STATIC";
            style |= SS_OWNERDRAW | SS_NOPREFIX;
            break;
        case K::Line:
        case K::Menu:
        case K::MenuEntry:
            return;
    }
    if (row.visible) style |= WS_VISIBLE;
    const bool isCombo = row.kind == K::ComboBox;
    const std::wstring caption = isCombo ? std::wstring() : wide(row.caption);
    HWND h =
        ::CreateWindowExW(exStyle, cls, caption.c_str(), style, 0, 0, 0, 0, window_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + row.id)),
                          ::GetModuleHandleW(nullptr), nullptr);
    Native& n = natives_[static_cast<std::size_t>(row.id)];
    n.handle = h;
    n.focusTarget = h;
    if (isCombo) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (::GetComboBoxInfo(h, &info) && info.hwndItem) n.focusTarget = info.hwndItem;
        for (const auto item : row.items) {
            ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
        }
        setText(row.id, row.caption);
    }
    if (row.kind == K::CheckBox) ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(row.check), 0);

    const auto subclass = [&](HWND w, WNDPROC& original) {
        ::SetPropW(w, kFormProperty, this);
        ::SetPropW(w, kIdProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(row.id + 1)));
        original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&controlProc)));
    };
    subclass(h, n.original);
    if (n.focusTarget != h) subclass(n.focusTarget, n.originalTarget);
}

RECT NativeForm::pixelsOf(const forms::TwipsRect& at) const {
    const int left = forms::pixels(at.left, dpi_), top = forms::pixels(at.top, dpi_);
    return {left, top, left + forms::pixels(at.width, dpi_), top + forms::pixels(at.height, dpi_)};
}

SIZE NativeForm::outerSize() const {
    const SIZE client{forms::pixels(rows_.clientWidth, dpi_),
                      forms::pixels(rows_.clientHeight, dpi_)};
    return windowSizeFor(client, frameStyle(rows_.border), 0, ::GetMenu(window_) != nullptr, dpi_);
}

void NativeForm::layOut(int dpi) {
    dpi_ = dpi;
    font_ = std::make_unique<DialogFont>(dpi_);
    for (const ControlRow& row : rows_.controls) {
        HWND h = control(row.id);
        if (!h) continue;
        RECT r = pixelsOf(row.at);
        int height = r.bottom - r.top;
        if (row.kind == K::ComboBox) height += kDroppedItems * ::MulDiv(13, dpi_, kDefaultDpi);
        ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_->handle()), FALSE);
        ::MoveWindow(h, r.left, r.top, r.right - r.left, height, TRUE);
    }
    const SIZE outer = outerSize();
    ::SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps or a frame the calculation did not foresee: correct by what is off.
    RECT client{};
    ::GetClientRect(window_, &client);
    const int dx = forms::pixels(rows_.clientWidth, dpi_) - client.right;
    const int dy = forms::pixels(rows_.clientHeight, dpi_) - client.bottom;
    if (dx || dy) {
        ::SetWindowPos(window_, nullptr, 0, 0, outer.cx + dx, outer.cy + dy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::InvalidateRect(window_, nullptr, TRUE);
}

void NativeForm::show() {
    if (!window_) return;
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
    if (focus_ && ::GetActiveWindow() == window_) ::SetFocus(focus_);
}

void NativeForm::close() {
    if (!window_) return;
    closing_ = true;
    ::DestroyWindow(window_);
}

HWND NativeForm::control(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= natives_.size()) return nullptr;
    return natives_[static_cast<std::size_t>(id)].handle;
}

bool NativeForm::holds(HWND w) const {
    return window_ && w && (w == window_ || ::IsChild(window_, w));
}

const ControlRow* NativeForm::rowOf(HWND w) const {
    for (const ControlRow& row : rows_.controls) {
        const Native& n = natives_[static_cast<std::size_t>(row.id)];
        if (n.handle && (n.handle == w || ::IsChild(n.handle, w))) return &row;
    }
    return nullptr;
}

std::string NativeForm::text(int id) const {
    HWND h = control(id);
    return h ? narrow(windowText(h)) : std::string();
}

CheckValue NativeForm::checkValue(int id) const {
    HWND h = control(id);
    return h ? static_cast<CheckValue>(::SendMessageW(h, BM_GETCHECK, 0, 0)) : kUnchecked;
}

void NativeForm::setText(int id, std::string_view text) {
    HWND h = control(id);
    if (!h) return;
    settingText_ = true;
    const std::wstring w = wide(text);
    if (rows_.controls[static_cast<std::size_t>(id)].kind == K::ComboBox) {
        // The list stands at the item the text names, so that the arrow keys go on from there.
        const auto at = ::SendMessageW(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(w.c_str()));
        ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
    ::SetWindowTextW(h, w.c_str());
    settingText_ = false;
}

void NativeForm::setVisible(int id, bool visible) {
    if (HWND h = control(id)) ::ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
}

void NativeForm::setEnabled(int id, bool enabled) {
    if (HWND h = control(id)) ::EnableWindow(h, enabled);
}

void NativeForm::appendItem(int id, std::string_view item) {
    if (HWND h = control(id)) {
        ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
    }
}

void NativeForm::setFocus(int id) {
    HWND h = control(id);
    if (!h) return;
    focus_ = h;
    if (::IsWindowVisible(window_) && ::GetActiveWindow() == window_) ::SetFocus(h);
}

void NativeForm::showMessage(std::string_view text) {
    if (!window_) return;
    HWND before = ::GetFocus();
    if (!holds(before)) before = focus_;
    hooks_.message(window_, wide(text), wide(forms::kApplicationTitle));
    if (window_ && before && ::IsWindow(before) && ::GetActiveWindow() == window_) {
        ::SetFocus(before);
    }
}

void NativeForm::showMessageLater(std::string text) {
    if (!window_) return;
    later_.push_back(std::move(text));
    ::PostMessageW(window_, kShowLater, 0, 0);
}

bool NativeForm::dialogMessage(MSG& msg) {
    HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (!root || static_cast<ATOM>(::GetClassLongPtrW(root, GCW_ATOM)) != formClass()) return false;
    return ::IsDialogMessageW(root, &msg);
}

void NativeForm::raise(const ControlRow& row, forms::Event event) {
    if ((row.events & event) && hooks_.raise) hooks_.raise(row.id, event);
}

LRESULT CALLBACK NativeForm::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<NativeForm*>(::GetPropW(hwnd, kFormProperty));
    if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::RemovePropW(hwnd, kFormProperty);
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

LRESULT NativeForm::handle(UINT message, WPARAM wParam, LPARAM lParam) {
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
            const ControlRow* row = rowOf(reinterpret_cast<HWND>(lParam));
            if (row && row->textColour) {
                ::SetTextColor(
                    dc, RGB(row->textColour->red, row->textColour->green, row->textColour->blue));
            }
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_SETCURSOR: {
            const ControlRow* row = rowOf(reinterpret_cast<HWND>(wParam));
            if (row && row->cursor == forms::Cursor::Crosshair && LOWORD(lParam) == HTCLIENT) {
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
            layOut(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case kShowLater:
            if (!later_.empty()) {
                std::string text = std::move(later_.front());
                later_.pop_front();
                showMessage(text);
            }
            return 0;
        case WM_CLOSE:
            close();
            return 0;
        case WM_DESTROY:
            closing_ = true;
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

void NativeForm::command(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDOK) {
        // Enter: only the button that has the focus acts; no button is the default.
        const ControlRow* row = rowOf(::GetFocus());
        if (row && row->kind == K::PushButton) raise(*row, forms::Click);
        return;
    }
    if (id < kFirstControlId) return;
    const auto index = static_cast<std::size_t>(id - kFirstControlId);
    if (index >= rows_.controls.size()) return;
    const ControlRow& row = rows_.controls[index];
    if (lParam == 0) {
        if (row.kind == K::MenuEntry) raise(row, forms::Click);
        return;
    }
    switch (row.kind) {
        case K::PushButton:
        case K::CheckBox:
            if (code == BN_CLICKED) raise(row, forms::Click);
            break;
        case K::ComboBox:
            if (code == CBN_SELCHANGE) {
                // The text field takes the item only after this notification: put it there
                // first, so that the pick reads the item.
                HWND h = control(row.id);
                const auto at = ::SendMessageW(h, CB_GETCURSEL, 0, 0);
                if (at == CB_ERR) break;
                std::wstring item(
                    static_cast<std::size_t>(::SendMessageW(h, CB_GETLBTEXTLEN, at, 0)) + 1, L'\0');
                item.resize(static_cast<std::size_t>(
                    ::SendMessageW(h, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(item.data()))));
                settingText_ = true;
                ::SetWindowTextW(h, item.c_str());
                settingText_ = false;
                raise(row, forms::Click);
            } else if (code == CBN_EDITCHANGE && !settingText_) {
                raise(row, forms::Change);
            }
            break;
        case K::TextBox:
        case K::MultiLineTextBox:
            if (code == EN_CHANGE && !settingText_) raise(row, forms::Change);
            break;
        default:
            break;
    }
}

void NativeForm::drawItem(const DRAWITEMSTRUCT& item) {
    const ControlRow* row = rowOf(item.hwndItem);
    if (!row) return;
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool disabled = item.itemState & ODS_DISABLED;
    HGDIOBJ oldFont = ::SelectObject(dc, font_->handle());
    const std::wstring caption = windowText(item.hwndItem);
    if (row->kind == K::Label) {
        ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
        COLORREF colour = ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        if (row->textColour && !disabled) {
            colour = RGB(row->textColour->red, row->textColour->green, row->textColour->blue);
        }
        ::SetTextColor(dc, colour);
        drawCaption(dc, caption, r, Align::TopLeft);
    } else {
        const bool pushed = item.itemState & ODS_SELECTED;
        const bool focused = item.itemState & ODS_FOCUS;
        if (focused) {
            // The dark edge a classic button wears while Enter acts on it.
            ::FrameRect(dc, &r, ::GetSysColorBrush(COLOR_WINDOWFRAME));
            ::InflateRect(&r, -1, -1);
        }
        ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        RECT room = r;
        const int edge = ::MulDiv(3, dpi_, kDefaultDpi);
        ::InflateRect(&room, -edge, -edge);
        if (pushed) ::OffsetRect(&room, 1, 1);
        ::SetTextColor(dc, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        const RECT used = drawCaption(dc, caption, room, Align::Centre);
        if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
            RECT mark = used;
            ::InflateRect(&mark, 1, 1);
            ::IntersectRect(&mark, &mark, &room);
            ::DrawFocusRect(dc, &mark);
        }
    }
    ::SelectObject(dc, oldFont);
}

void NativeForm::paintCheckBox(HWND box) {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(box, &paint);
    RECT r{};
    ::GetClientRect(box, &r);
    HBRUSH background = reinterpret_cast<HBRUSH>(::SendMessageW(
        window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
    ::FillRect(dc, &r, background ? background : ::GetSysColorBrush(COLOR_BTNFACE));
    const int size = ::MulDiv(13, dpi_, kDefaultDpi);
    const int gap = ::MulDiv(4, dpi_, kDefaultDpi);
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

    HGDIOBJ oldFont = ::SelectObject(dc, font_->handle());
    ::SetTextColor(dc, ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    RECT room{mark.right + gap, r.top, r.right, r.bottom};
    const RECT used = drawCaption(dc, windowText(box), room, Align::MiddleLeft);
    if (::GetFocus() == box) {
        RECT focus = used;
        ::InflateRect(&focus, 1, 0);
        ::IntersectRect(&focus, &focus, &r);
        ::DrawFocusRect(dc, &focus);
    }
    ::SelectObject(dc, oldFont);
    ::EndPaint(box, &paint);
}

void NativeForm::paintLines() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window_, &paint);
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = ::SelectObject(dc, pen);
    for (const ControlRow& row : rows_.controls) {
        if (row.kind != K::Line) continue;
        const RECT r = pixelsOf(row.at);
        ::MoveToEx(dc, r.left, r.top, nullptr);
        ::LineTo(dc, r.right, r.bottom);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    ::EndPaint(window_, &paint);
}

LRESULT CALLBACK NativeForm::controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<NativeForm*>(::GetPropW(hwnd, kFormProperty));
    const auto id = reinterpret_cast<INT_PTR>(::GetPropW(hwnd, kIdProperty)) - 1;
    if (!self || id < 0 || static_cast<std::size_t>(id) >= self->natives_.size()) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    Native& n = self->natives_[static_cast<std::size_t>(id)];
    const ControlRow& row = self->rows_.controls[static_cast<std::size_t>(id)];
    return self->handleControl(row, n, hwnd, message, wParam, lParam);
}

LRESULT NativeForm::handleControl(const ControlRow& row, Native& n, HWND hwnd, UINT message,
                                  WPARAM wParam, LPARAM lParam) {
    const WNDPROC original = hwnd == n.handle ? n.original : n.originalTarget;
    if (message == WM_NCDESTROY) {
        ::RemovePropW(hwnd, kFormProperty);
        ::RemovePropW(hwnd, kIdProperty);
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
    }
    if (hwnd == n.handle && (row.events & forms::MouseUp)) {
        // A release reported before the box handles it, so before a click toggles it.
        if (const unsigned button = buttonOf(message, wParam)) {
            if (isPress(message)) {
                n.pressed |= button;
                if (button != 1 && !::GetCapture()) ::SetCapture(hwnd);
            } else if (isRelease(message) && (n.pressed & button)) {
                n.pressed &= ~button;
                if (button != 1 && !n.pressed && ::GetCapture() == hwnd) ::ReleaseCapture();
                raise(row, forms::MouseUp);
                if (!::IsWindow(hwnd)) return 0;
            }
        }
        if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd) n.pressed = 0;
    }
    if (row.kind == K::Frame && message == WM_ERASEBKGND) {
        // A group box leaves its inside to whoever is below it, and the window clips its
        // children: fill it, so that the frame is not a hole.
        RECT r{};
        ::GetClientRect(hwnd, &r);
        ::FillRect(reinterpret_cast<HDC>(wParam), &r, ::GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    if (row.kind == K::CheckBox && hwnd == n.handle) {
        if (message == WM_PAINT) {
            paintCheckBox(hwnd);
            return 0;
        }
        if (message == WM_ERASEBKGND) return TRUE;
        if (changesLook(message)) {
            const LRESULT r = ::CallWindowProcW(original, hwnd, message, wParam, lParam);
            ::InvalidateRect(hwnd, nullptr, FALSE);
            ::UpdateWindow(hwnd);
            return r;
        }
    }
    if (message == WM_KILLFOCUS && hwnd == n.focusTarget) {
        const LRESULT r = ::CallWindowProcW(original, hwnd, message, wParam, lParam);
        // LostFocus: the focus went to another control of this window or into the other form;
        // not to a message box, a menu, another program, nor as the window goes.
        HWND to = reinterpret_cast<HWND>(wParam);
        const bool elsewhereHere =
            holds(to) && to != window_ && !(to == n.handle || ::IsChild(n.handle, to));
        if (!closing_ && to && (elsewhereHere || hooks_.inOtherForm(to))) {
            raise(row, forms::LostFocus);
        }
        return r;
    }
    return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
}

}  // namespace obrisk::win32
