// The system's own classes throughout; the captions of buttons and labels are drawn by the
// launcher (owner-draw), so that a caption the font makes too wide still shows whole.
#include "windows/win32/control_classes.h"

namespace obrisk::win32 {

std::optional<NativeClass> nativeClassOf(forms::ControlKind kind) {
    using K = forms::ControlKind;
    switch (kind) {
        case K::PushButton:
            return NativeClass{L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0};
        case K::CheckBox:
            // Painted over by the launcher, which keeps the class's own state and keys.
            return NativeClass{L"BUTTON", BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP, 0};
        case K::Frame:
            return NativeClass{L"BUTTON", BS_GROUPBOX, 0};
        case K::ComboBox:
            return NativeClass{L"COMBOBOX",
                               CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0};
        case K::TextBox:
            return NativeClass{L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case K::MultiLineTextBox:
            // Enter starts a new line, as in the classic toolkit's multi-line text box; without
            // ES_AUTOVSCROLL the control refuses a line that would not fit its one visible line.
            return NativeClass{L"EDIT",
                               ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN |
                                   WS_HSCROLL | WS_TABSTOP,
                               WS_EX_CLIENTEDGE};
        case K::Label:
            return NativeClass{L"STATIC", SS_OWNERDRAW | SS_NOPREFIX, 0};
        case K::ListBox:
            // Unsorted, one item selected at most; it keeps the height described rather than
            // one cut to whole items. The sideways bar shows only once a window widens its
            // lines past the box (LB_SETHORIZONTALEXTENT).
            return NativeClass{
                L"LISTBOX",
                LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                WS_EX_CLIENTEDGE};
        case K::Line:
        case K::Menu:
        case K::MenuEntry:
            break;
    }
    return std::nullopt;
}

}  // namespace obrisk::win32
