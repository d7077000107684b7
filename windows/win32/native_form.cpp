// The native window behind each form. Controls stand in the window's z-order in the focus
// order first, which is the order dialog-style Tab follows; the rest come after in reverse,
// so that what lies within a frame is drawn over it.
#include "windows/win32/native_form.h"

// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "platform/windows_text.h"
#include "windows/forms/find_description.h"
#include "windows/forms/form1_description.h"
#include "windows/forms/form2_description.h"
#include "windows/forms/installed_maps_description.h"
#include "windows/forms/save_setup_description.h"
#include "windows/forms/setups_description.h"
#include "windows/win32/caption_fit.h"
#include "windows/win32/combo_items.h"
#include "windows/win32/control_classes.h"
#include "windows/win32/dpi.h"
#include "windows/win32/form_class.h"
#include "windows/win32/frame_style.h"

namespace obrisk::win32 {
namespace {

using K = forms::ControlKind;

bool isMenu(K kind) {
    return kind == K::Menu || kind == K::MenuEntry;
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Longer texts than this may be held back from their field. Wine's edit control shapes and
// measures a whole line at each change and each paint, about 0.4 us a character, and the
// directory stands twice in the command line.
constexpr std::size_t kHeldBackAbove = 4096;

// Printable ASCII: one script, every character in the dialog font, left to right, on one
// line, so that what follows the shown beginning changes nothing of how it looks.
bool plain(const std::wstring& w) {
    return std::ranges::all_of(w, [](wchar_t c) { return c >= 0x20 && c < 0x7F; });
}

// Whether a wider text would leave the horizontal scroll bar's thumb as it is: its size is
// already the smallest the system draws, not the share of the text shown.
bool thumbAtSmallest(HWND field) {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollBarInfo(field, OBJID_HSCROLL, &bar) ||
        !::GetScrollInfo(field, SB_HORZ, &info)) {
        return false;
    }
    // At the line's start the thumb follows the left arrow, as wide as the right one (Wine
    // gives the thumb's size as the arrows').
    const int track = bar.rcScrollBar.right - bar.rcScrollBar.left - 2 * bar.xyThumbTop;
    const int range = info.nMax - info.nMin + 1;
    const int share = range > 0 ? ::MulDiv(track, static_cast<int>(info.nPage), range) : track;
    return share < bar.xyThumbBottom - bar.xyThumbTop;
}

// How many characters a field that holds `held` of them, its thumb not yet at its smallest,
// needs for it to be, guessed from the line's width so far; 0 without a guess. Each text set
// costs Wine's edit control the whole text's shaping: one good guess is far cheaper than
// doubling up to the length.
std::size_t lengthForSmallestThumb(HWND field, std::size_t held) {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollBarInfo(field, OBJID_HSCROLL, &bar) ||
        !::GetScrollInfo(field, SB_HORZ, &info)) {
        return 0;
    }
    const double track = bar.rcScrollBar.right - bar.rcScrollBar.left - 2 * bar.xyThumbTop;
    const double range = info.nMax - info.nMin + 1;
    // Wine's smallest thumb is half an arrow's width (8 pixels at 96 dpi).
    const double smallest = bar.xyThumbTop / 2;
    if (range <= 0 || track <= 0 || smallest < 1) return 0;
    // MulDiv rounds: the share is below the smallest thumb past track * page / (smallest - 1/2);
    // a tenth more for characters wider further on.
    const double needed = track * info.nPage / (smallest - 0.5);
    return static_cast<std::size_t>(static_cast<double>(held) * needed / range * 1.1) + 1;
}

}  // namespace

template <class Id>
NativeForm<Id>::NativeForm(const forms::FormDescription<Id>& form,
                           AccessibleAnnotations& annotations, Hooks hooks)
    : form_(form),
      annotations_(annotations),
      hooks_(std::move(hooks)),
      natives_(form.controls.size()) {}

template <class Id>
NativeForm<Id>::~NativeForm() {
    if (window_) {
        closing_ = true;
        ::DestroyWindow(window_);
    }
}

template <class Id>
void NativeForm<Id>::create(HWND owner) {
    const ATOM atom =
        formClass(form_.name, &windowProc, form_.border != forms::Border::FixedDialog);
    if (!atom) return;
    HMENU menu = createMenu();
    const std::wstring caption = wide(form_.caption);
    // Lines are the window's only drawing of its own, and clipping the controls keeps them off
    // the controls. A window without any leaves them unclipped: Wine erases every clipped
    // control at once as the window shows, about 20 ms of the launcher's start there.
    DWORD style = frameStyle(form_.border);
    if (std::ranges::any_of(form_.controls, [](const Control& s) { return s.kind == K::Line; })) {
        style |= WS_CLIPCHILDREN;
    }
    // The procedure takes the form from here at the window's first message.
    const HWND made =
        ::CreateWindowExW(frameExStyle(form_.border), MAKEINTATOM(atom), caption.c_str(), style,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, menu,
                          ::GetModuleHandleW(nullptr), this);
    if (!made) {
        if (menu) ::DestroyMenu(menu);
        return;
    }
    dpi_ = dpiOf(window_);
    font_ = std::make_unique<DialogFont>(dpi_);
    fitSystemMenu(window_, form_.border);

    std::vector<const Control*> focusable, rest;
    for (const Control& s : form_.controls) {
        if (isMenu(s.kind) || s.kind == K::Line) continue;
        (forms::takesFocus(s.kind) ? focusable : rest).push_back(&s);
    }
    std::ranges::stable_sort(focusable, {}, &Control::tabIndex);
    std::ranges::reverse(rest);
    for (const Control* s : focusable) createControl(*s);
    for (const Control* s : rest) createControl(*s);
    fitFrame();
    for (const Control& s : form_.controls) annotate(s);
    focus_ = control(form_.initialFocus);
    if (owner) centreOver(window_, owner);
}

template <class Id>
HMENU NativeForm<Id>::createMenu() const {
    HMENU bar = nullptr;
    for (const Control& menu : form_.controls) {
        if (menu.kind != K::Menu) continue;
        if (!bar) bar = ::CreateMenu();
        HMENU popup = ::CreatePopupMenu();
        for (const Control& entry : form_.controls) {
            if (entry.kind != K::MenuEntry || entry.within != menu.id) continue;
            if (forms::isSeparator(entry)) {
                ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            ::AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(menuItem(entry.id)),
                          wide(entry.caption).c_str());
        }
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), wide(menu.caption).c_str());
    }
    return bar;
}

template <class Id>
void NativeForm<Id>::createControl(const Control& s) {
    const auto cls = nativeClassOf(s.kind);
    if (!cls) return;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | cls->style;
    if (s.visible) style |= WS_VISIBLE;
    if (s.kind == K::ListBox && s.horizontalScroll) style |= WS_HSCROLL;
    const bool isCombo = s.kind == K::ComboBox;
    const std::wstring caption = isCombo ? std::wstring() : wide(s.caption);
    // Buttons, check boxes, frames and labels are made in their place, as each move is a round
    // trip to Wine's server. A text field or a list takes its font at no size, then its place,
    // as before: its margins depend on its size when the font comes.
    const bool inPlace = s.kind == K::PushButton || s.kind == K::CheckBox || s.kind == K::Frame ||
                         s.kind == K::Label;
    const RECT r = inPlace ? pixelsOf(s.at) : RECT{};
    HWND h = ::CreateWindowExW(
        cls->exStyle, cls->name, caption.c_str(), style, r.left, r.top, r.right - r.left,
        r.bottom - r.top, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + static_cast<int>(s.id))),
        ::GetModuleHandleW(nullptr), nullptr);
    Native& n = native(s.id);
    n.handle = h;
    // A list updates its scroll bar and repaints at each item it takes, about 35 us an item
    // under Wine: 4 ms of the start for the launcher's lists. A hidden one is not held, as the
    // end of a hold may set its visible style.
    if (h && (isCombo || s.kind == K::ListBox) && s.visible) {
        ::SendMessageW(h, WM_SETREDRAW, FALSE, 0);
        n.redrawHeld = true;
    }
    n.focusTarget = h;
    if (isCombo) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (::GetComboBoxInfo(h, &info) && info.hwndItem) n.focusTarget = info.hwndItem;
        for (const auto item : s.items) {
            ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
        }
        setText(s.id, s.caption);
    }
    if (s.kind == K::CheckBox) ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(s.check), 0);
    // The edit control counts UTF-16 units, not code points: the same for the 64 characters
    // of a setup's name while they stand in the Basic Multilingual Plane.
    if (s.maxLength > 0) ::SendMessageW(h, EM_LIMITTEXT, static_cast<WPARAM>(s.maxLength), 0);

    // The form rides in the control's user data and the id is the control's own, so that a
    // message costs no look-up. SetWindowSubclass finds its subclass through a window property,
    // which Wine asks its server for at every message: 600 ms of the start-up there.
    const auto subclass = [this](HWND w) {
        ::SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        return reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&controlProc)));
    };
    n.original = subclass(h);
    if (n.focusTarget != h) n.originalTarget = subclass(n.focusTarget);
    // After the subclass, which widens a combo box's text field at the font's change.
    if (inPlace) {
        ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_->handle()), FALSE);
    } else {
        placeControl(s, h);
    }
}

template <class Id>
void NativeForm<Id>::annotate(const Control& s) {
    HWND h = control(s.id);
    if (!h) return;
    // MSAA knows no labelled-by relation: where the description names no control, the caption
    // of its label does.
    std::string_view name = s.accessibleName;
    if (name.empty() && s.labelledBy) name = trimmed(description(*s.labelledBy).caption);
    if (!name.empty()) {
        const std::wstring w = wide(name);
        annotations_.annotateName(h, w);
        // A combo box is told as the box, which holds the value and the list, but the focus
        // stands in its text field, which is what a screen reader announces as it arrives.
        if (const HWND field = native(s.id).focusTarget; field != h) {
            annotations_.annotateName(field, w);
        }
    }
    if (!s.labelledBy) return;
    if (HWND label = control(*s.labelledBy)) annotations_.annotateLabelledBy(h, label);
}

template <class Id>
RECT NativeForm<Id>::pixelsOf(const forms::TwipsRect& at) const {
    const int left = forms::pixels(at.left, dpi_), top = forms::pixels(at.top, dpi_);
    return {left, top, left + forms::pixels(at.width, dpi_), top + forms::pixels(at.height, dpi_)};
}

template <class Id>
SIZE NativeForm<Id>::outerSize() const {
    const SIZE client{forms::pixels(form_.clientWidth, dpi_),
                      forms::pixels(form_.clientHeight, dpi_)};
    return windowSizeFor(client, frameStyle(form_.border), frameExStyle(form_.border),
                         ::GetMenu(window_) != nullptr, dpi_);
}

template <class Id>
void NativeForm<Id>::layOut(int dpi) {
    dpi_ = dpi;
    // The controls let go of the old font before it is deleted, at the end of this.
    const std::unique_ptr<DialogFont> old =
        std::exchange(font_, std::make_unique<DialogFont>(dpi_));
    for (const Control& s : form_.controls) {
        if (HWND h = control(s.id)) placeControl(s, h);
    }
    fitFrame();
}

template <class Id>
int NativeForm<Id>::droppedExtra() const {
    return kDroppedItems * ::MulDiv(13, dpi_, kDefaultDpi);
}

template <class Id>
void NativeForm<Id>::placeControl(const Control& s, HWND h) {
    const RECT r = pixelsOf(s.at);
    int height = r.bottom - r.top;
    if (s.kind == K::ComboBox) height += droppedExtra();
    ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_->handle()), FALSE);
    ::MoveWindow(h, r.left, r.top, r.right - r.left, height, TRUE);
    // In a new font, every item is measured again when the list next drops.
    if (s.kind == K::ComboBox) native(s.id).widest = native(s.id).measured = 0;
    if (s.kind == K::ListBox && s.horizontalScroll) fitListExtent(h, font_->handle(), dpi_);
}

template <class Id>
void NativeForm<Id>::fitDroppedList(Native& n) {
    // Measured only as the list drops, and only the items added since: a start would measure
    // each of 35 user maps in a device context of its own, 3 ms under Wine.
    const auto count = static_cast<int>(::SendMessageW(n.handle, CB_GETCOUNT, 0, 0));
    if (count == n.measured) return;
    n.widest = fitDroppedWidth(n.handle, font_->handle(), dpi_, n.measured, n.widest);
    n.measured = count;
}

template <class Id>
void NativeForm<Id>::fitFrame() {
    // The frame and menu bar the calculation foresaw may not be the ones drawn (a menu bar
    // measured at another DPI, one that wraps): correct by what is off, until nothing is.
    SIZE outer = outerSize();
    for (int tries = 0; tries < 3; ++tries) {
        target_ = outer;
        ::SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RECT client{};
        ::GetClientRect(window_, &client);
        const int dx = forms::pixels(form_.clientWidth, dpi_) - client.right;
        const int dy = forms::pixels(form_.clientHeight, dpi_) - client.bottom;
        if (!dx && !dy) break;
        outer.cx += dx;
        outer.cy += dy;
    }
    ::InvalidateRect(window_, nullptr, TRUE);
}

template <class Id>
void NativeForm<Id>::show() {
    if (!window_) return;
    // The lists held since they were made take all their items in one update before they show.
    for (Native& n : natives_) {
        if (!n.redrawHeld) continue;
        ::SendMessageW(n.handle, WM_SETREDRAW, TRUE, 0);
        n.redrawHeld = false;
    }
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
    if (focus_ && ::GetActiveWindow() == window_) ::SetFocus(focus_);
}

template <class Id>
void NativeForm<Id>::close() {
    if (!window_) return;
    closing_ = true;
    hooks_.closing();
    ::DestroyWindow(window_);
}

template <class Id>
HWND NativeForm<Id>::control(Id id) const {
    const auto at = static_cast<std::size_t>(id);
    return at < natives_.size() ? natives_[at].handle : nullptr;
}

template <class Id>
bool NativeForm<Id>::holds(HWND w) const {
    return window_ && w && (w == window_ || ::IsChild(window_, w));
}

template <class Id>
const typename NativeForm<Id>::Control* NativeForm<Id>::describedControl(HWND w) const {
    // A control carries its own id; a combo box's text field carries the system's, and its box
    // ours. Read from the window itself, as no look-up through the system's server is.
    for (HWND at : {w, w ? ::GetParent(w) : nullptr}) {
        const int index = at ? ::GetDlgCtrlID(at) - kFirstControlId : -1;
        if (index < 0 || static_cast<std::size_t>(index) >= form_.controls.size()) continue;
        const Control& s = form_.controls[static_cast<std::size_t>(index)];
        if (control(s.id) == at) return &s;
    }
    return nullptr;
}

template <class Id>
std::string NativeForm<Id>::text(Id id) const {
    HWND h = control(id);
    if (!h) return {};
    const Native& n = natives_[static_cast<std::size_t>(id)];
    return n.held.empty() ? narrow(windowText(h)) : n.heldText;
}

template <class Id>
CheckValue NativeForm<Id>::checkValue(Id id) const {
    if (description(id).kind == K::MenuEntry) {
        const UINT state = window_ ? ::GetMenuState(::GetMenu(window_), menuItem(id), MF_BYCOMMAND)
                                   : static_cast<UINT>(-1);
        return state != static_cast<UINT>(-1) && (state & MF_CHECKED) ? kChecked : kUnchecked;
    }
    HWND h = control(id);
    return h ? static_cast<CheckValue>(::SendMessageW(h, BM_GETCHECK, 0, 0)) : kUnchecked;
}

template <class Id>
void NativeForm<Id>::setCheckValue(Id id, CheckValue value) {
    if (description(id).kind == K::MenuEntry) {
        if (window_) {
            ::CheckMenuItem(::GetMenu(window_), menuItem(id),
                            MF_BYCOMMAND | (isSet(value) ? MF_CHECKED : MF_UNCHECKED));
        }
        return;
    }
    // BM_SETCHECK sends no BN_CLICKED, so no Click.
    if (HWND h = control(id)) ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

template <class Id>
void NativeForm<Id>::setText(Id id, std::string_view text) {
    HWND h = control(id);
    if (!h) return;
    std::wstring w = wide(text);
    const bool isCombo = description(id).kind == K::ComboBox;
    // The list stands at the item the text names, so that the arrow keys go on from there.
    const int at = isCombo ? itemOf(h, w) : -1;
    if (isCombo) {
        native(id).position = at;
        // A box that already shows the text at that item is left as it is: selecting the item
        // and setting the text each update and repaint the field.
        if (::SendMessageW(h, CB_GETCURSEL, 0, 0) == at && windowText(h) == w) return;
    }
    Native& n = native(id);
    n.held.clear();
    n.heldText.clear();
    settingText_ = true;
    if (isCombo) ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    std::size_t shown = shownLength(description(id), n.focusTarget, w);
    const bool scrolls = description(id).kind == K::MultiLineTextBox;
    for (;;) {
        ::SetWindowTextW(h, shown < w.size() ? w.substr(0, shown).c_str() : w.c_str());
        // The scroll bar shows how much of the line the box shows: the beginning stands for
        // the whole once the thumb is as small as it gets.
        if (shown >= w.size() || !scrolls || thumbAtSmallest(n.focusTarget)) break;
        shown = std::max(2 * shown, lengthForSmallestThumb(n.focusTarget, shown));
    }
    settingText_ = false;
    if (shown < w.size()) {
        n.held = std::move(w);
        n.heldText = std::string(text);  // plain ASCII, so the same as the field would give
    }
}

template <class Id>
std::size_t NativeForm<Id>::shownLength(const Control& s, HWND field, const std::wstring& w) const {
    const bool editable =
        s.kind == K::TextBox || s.kind == K::MultiLineTextBox || s.kind == K::ComboBox;
    if (!editable || w.size() <= kHeldBackAbove || !plain(w)) return w.size();
    // Twice the field's width, measured in its font: the edit's own measure may differ a
    // little from this one.
    RECT client{};
    ::GetClientRect(field, &client);
    HDC dc = ::GetDC(field);
    const HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(field, WM_GETFONT, 0, 0)));
    std::size_t shown = 256;
    for (SIZE size{}; shown < w.size(); shown *= 2) {
        ::GetTextExtentPoint32W(dc, w.data(), static_cast<int>(shown), &size);
        if (size.cx >= 2 * client.right) break;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(field, dc);
    return std::min(shown, w.size());
}

template <class Id>
void NativeForm<Id>::setVisible(Id id, bool visible) {
    if (HWND h = control(id)) ::ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
}

template <class Id>
void NativeForm<Id>::setEnabled(Id id, bool enabled) {
    if (HWND h = control(id)) ::EnableWindow(h, enabled);
}

template <class Id>
void NativeForm<Id>::appendItem(Id id, std::string_view item) {
    HWND h = control(id);
    if (h && description(id).kind == K::ListBox) {
        ::SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
        if (description(id).horizontalScroll) fitListExtent(h, font_->handle(), dpi_);
    } else if (h) {
        ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
        // A text that stood on no item may stand on the new one.
        Native& n = native(id);
        if (n.position < 0) n.position = itemOf(h, windowText(h));
    }
}

template <class Id>
void NativeForm<Id>::setFocus(Id id) {
    HWND h = control(id);
    if (!h) return;
    focus_ = h;
    if (::IsWindowVisible(window_) && ::GetActiveWindow() == window_) ::SetFocus(h);
}

template <class Id>
void NativeForm<Id>::showMessage(std::string_view text) {
    if (!window_) return;
    HWND before = ::GetFocus();
    if (!holds(before)) before = focus_;
    hooks_.message(window_, wide(text), wide(forms::kApplicationTitle));
    if (window_ && before && ::IsWindow(before) && ::GetActiveWindow() == window_) {
        ::SetFocus(before);
    }
}

template <class Id>
void NativeForm<Id>::showMessageLater(std::string text) {
    if (!window_) return;
    later_.push_back(std::move(text));
    ::PostMessageW(window_, kShowLater, 0, 0);
}

// The message handling, in native_form_messages.cpp, comes with the procedures there.
template class NativeForm<forms::Form1Control>;
template class NativeForm<forms::Form2Control>;
template class NativeForm<forms::SaveSetupControl>;
template class NativeForm<forms::SetupsControl>;
template class NativeForm<forms::InstalledMapsControl>;
template class NativeForm<forms::FindControl>;

}  // namespace obrisk::win32
