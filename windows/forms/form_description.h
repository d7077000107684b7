// The shape of a window described as data, for any toolkit to build: each control's kind, name,
// text, place in twips, tab position, accessible name, container and the events it reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "launch/check_value.h"

namespace obrisk::forms {

enum class ControlKind {
    PushButton,
    CheckBox,
    Frame,             // a group box; its caption stands on its top edge
    ComboBox,          // an editable drop-down combo box, unsorted
    TextBox,           // one line
    MultiLineTextBox,  // a horizontal scroll bar and no vertical one
    Label,
    Line,       // from (left, top) to (left + width, top + height)
    Menu,       // a menu bar entry
    MenuEntry,  // an entry of the menu it lies within; the caption "-" makes it a separator
    ListBox,    // a list of items, one of them selected at most, unsorted
};

// Events a control reports to its window's procedures; a front end forwards these only.
enum Event : unsigned {
    Click = 1u << 0,      // a button or menu activated, a box toggled, a list item taken
    Change = 1u << 1,     // the text of a combo box typed into
    LostFocus = 1u << 2,  // the focus gone to another control or window
    MouseUp = 1u << 3,    // any mouse button released after a press on the box, before its Click
};
using Events = unsigned;

// Left, top, width, height in twips from the top-left corner of the window's client area.
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

inline constexpr int kTwipsPerInch = 1440;

// Pixels for a length in twips at `dpi` dots per inch, rounded to the nearest.
constexpr int pixels(int twips, int dpi) {
    const long scaled = static_cast<long>(twips) * dpi;
    return static_cast<int>((scaled + kTwipsPerInch / 2) / kTwipsPerInch);
}

struct Rgb {
    std::uint8_t red, green, blue;
};

enum class Cursor { Default, Crosshair };

template <class Id>
struct ControlDescription {
    Id id{};
    ControlKind kind = ControlKind::Label;
    std::string_view name = {};                    // the control's name in the procedures
    std::int16_t index = -1;                       // member index in a control array, else -1
    std::string_view caption = {};                 // caption, or the initial text of a box
    std::span<const std::string_view> items = {};  // a combo box's list at design
    TwipsRect at = {};
    int tabIndex = -1;  // position in the focus order (see takesFocus); -1: none
    std::string_view accessibleName = {};
    std::optional<Id> labelledBy = {};  // the frame or label that names it to the user
    std::optional<Id> within = {};      // the frame or menu it lies within; none: the window
    Events events = 0;
    CheckValue check = kUnchecked;  // a check box's initial value
    bool visible = true;
    std::optional<Rgb> textColour = {};
    Cursor cursor = Cursor::Default;
    bool checkable = false;  // a menu entry that shows a check mark while its value is 1
    // As the classic toolkit's properties: the characters (code points) a text box takes, 0 for
    // no limit; the button whose Click Enter raises wherever the focus is, unless on another
    // button; the button whose Click Escape raises.
    int maxLength = 0;
    bool defaultButton = false;
    bool cancelButton = false;
    // A list box whose items may be wider than it: a horizontal scroll bar reaches their ends.
    bool horizontalScroll = false;
};

template <class Id>
constexpr bool isSeparator(const ControlDescription<Id>& control) {
    return control.kind == ControlKind::MenuEntry && control.caption == "-";
}

enum class Border {
    FixedSingle,  // not resizable, system menu and close button only
    Sizable,      // the ordinary frame with minimise and maximise buttons
    FixedDialog,  // not resizable, a close button only and no icon: a dialog box's frame
};

template <class Id>
struct FormDescription {
    std::string_view name;  // also the name its Win32 window class is registered by
    std::string_view caption;
    int clientWidth, clientHeight;  // twips, below the menu bar
    Border border;
    Id initialFocus;
    // In the order of Id, one row per id; frames stand before what lies within them.
    std::span<const ControlDescription<Id>> controls;
};

// The title of every message box of the launcher.
inline constexpr std::string_view kApplicationTitle = "Obrisk Launch 1.0";

// Whether a control of this kind can take the keyboard focus.
constexpr bool takesFocus(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::ComboBox:
        case ControlKind::TextBox:
        case ControlKind::MultiLineTextBox:
        case ControlKind::ListBox:
            return true;
        case ControlKind::Frame:
        case ControlKind::Label:
        case ControlKind::Line:
        case ControlKind::Menu:
        case ControlKind::MenuEntry:
            break;
    }
    return false;
}

template <class Id>
const ControlDescription<Id>& describedControl(const FormDescription<Id>& form, Id id) {
    return form.controls[static_cast<std::size_t>(id)];
}

}  // namespace obrisk::forms
