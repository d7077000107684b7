// The map manager window, Form2, as data: its controls, places and events.
#pragma once

#include "windows/forms/form_description.h"

namespace obrisk::forms {

enum class Form2Control : int {
    Label1,
    txtNewMap,
    cmdAddMap,
    Line1,
    Map2Remove,
    Command1,
};

inline constexpr int kForm2ControlCount = static_cast<int>(Form2Control::Command1) + 1;

const FormDescription<Form2Control>& form2();

}  // namespace obrisk::forms
