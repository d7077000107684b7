// When a control's LostFocus is raised: the one rule both front ends follow, as a function of
// where the keyboard focus went, which only the front end can tell.
#pragma once

namespace obrisk::forms {

enum class FocusWent {
    SameControl,    // into the control's own parts, such as a combo box's text field or list
    OtherControl,   // to another control of the same window
    OtherForm,      // to a control of the launcher's other window
    Menu,           // to the menu bar or an open menu
    MessageBox,     // to a message box of the launcher
    OtherProgram,   // out of the launcher
    WindowClosing,  // nowhere: the window is going
};

// As the classic toolkit raised it: only for a move to another control of the launcher, in
// either window; a menu, a message box or another program takes the focus only for a while,
// and a closing window runs no more procedures.
constexpr bool RaisesLostFocus(FocusWent to) {
    return to == FocusWent::OtherControl || to == FocusWent::OtherForm;
}

}  // namespace obrisk::forms
