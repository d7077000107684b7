// What the Enter key does, as the classic toolkit had it in a window with no default button:
// the one rule both front ends follow.
#pragma once

#include "windows/forms/form_description.h"

namespace obrisk::forms {

enum class EnterDoes {
    Nothing,
    Click,      // the focused button's Click
    LineBreak,  // a line break typed at the cursor
};

// Enter in the focused control of this kind, the keypad's Enter too.
constexpr EnterDoes EnterIn(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
            return EnterDoes::Click;
        case ControlKind::MultiLineTextBox:
            return EnterDoes::LineBreak;
        default:
            return EnterDoes::Nothing;
    }
}

}  // namespace obrisk::forms
