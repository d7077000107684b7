// The "Save Setup As" window, Form3, as data: a name for the main window's options.
#pragma once

#include "windows/forms/form_description.h"

namespace obrisk::forms {

enum class Form3Control : int {
    Label1,
    txtName,
    cmdOK,
    cmdCancel,
};

inline constexpr int kForm3ControlCount = static_cast<int>(Form3Control::cmdCancel) + 1;

// Shown modal, over the main window.
const FormDescription<Form3Control>& form3();

}  // namespace obrisk::forms
