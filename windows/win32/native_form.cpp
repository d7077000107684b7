// The native window behind each form. Controls stand in the window's z-order in the focus
// order first, which is the order dialog-style Tab follows; the rest come after in reverse,
// so that what lies within a frame is drawn over it.
#include "windows/win32/native_form.h"

#include <algorithm>
#include <utility>

#include "platform/windows_text.h"
#include "windows/win32/caption_fit.h"
#include "windows/win32/control_classes.h"
#include "windows/win32/dpi.h"
#include "windows/win32/window_properties.h"

namespace obrisk::win32 {
namespace {

using forms::ControlKind;
using K = ControlKind;

constexpr wchar_t kClassName[] = L"ObriskLaunchForm";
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
    const auto native = nativeClassOf(row.kind);
    if (!native) return;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | native->style;
    if (row.visible) style |= WS_VISIBLE;
    const bool isCombo = row.kind == K::ComboBox;
    const std::wstring caption = isCombo ? std::wstring() : wide(row.caption);
    HWND h = ::CreateWindowExW(
        native->exStyle, native->name, caption.c_str(), style, 0, 0, 0, 0, window_,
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

void NativeForm::fitDroppedWidth(HWND combo) const {
    // The list as wide as its widest item needs, as the classic list may be, however narrow
    // the box; the system takes the box's width where that is more.
    HDC dc = ::GetDC(combo);
    const HGDIOBJ old = ::SelectObject(dc, font_->handle());
    int widest = 0;
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const std::wstring item = itemText(combo, i);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(combo, dc);
    const int bar = count > kDroppedItems ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int margins = 2 * ::GetSystemMetrics(SM_CXEDGE) + ::MulDiv(6, dpi_, kDefaultDpi);
    ::SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + bar + margins), 0);
}

void NativeForm::layOut(int dpi) {
    dpi_ = dpi;
    // The controls let go of the old font before it is deleted, at the end of this.
    const std::unique_ptr<DialogFont> old =
        std::exchange(font_, std::make_unique<DialogFont>(dpi_));
    for (const ControlRow& row : rows_.controls) {
        HWND h = control(row.id);
        if (!h) continue;
        RECT r = pixelsOf(row.at);
        int height = r.bottom - r.top;
        if (row.kind == K::ComboBox) height += kDroppedItems * ::MulDiv(13, dpi_, kDefaultDpi);
        ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_->handle()), FALSE);
        ::MoveWindow(h, r.left, r.top, r.right - r.left, height, TRUE);
        if (row.kind == K::ComboBox) fitDroppedWidth(h);
    }
    // The frame and menu bar the calculation foresaw may not be the ones drawn (a menu bar
    // measured at another DPI, one that wraps): correct by what is off, until nothing is.
    SIZE outer = outerSize();
    for (int tries = 0; tries < 3; ++tries) {
        target_ = outer;
        ::SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RECT client{};
        ::GetClientRect(window_, &client);
        const int dx = forms::pixels(rows_.clientWidth, dpi_) - client.right;
        const int dy = forms::pixels(rows_.clientHeight, dpi_) - client.bottom;
        if (!dx && !dy) break;
        outer.cx += dx;
        outer.cy += dy;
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
        const int at = itemOf(h, w);
        natives_[static_cast<std::size_t>(id)].position = at;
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
        // A text that stood on no item may stand on the new one.
        Native& n = natives_[static_cast<std::size_t>(id)];
        if (n.position < 0) n.position = itemOf(h, windowText(h));
        fitDroppedWidth(h);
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

}  // namespace obrisk::win32
