// The "Setups" window, Form4, as data: the stored setups, to load into the main window or delete.
#pragma once

#include "windows/forms/form_description.h"

namespace obrisk::forms {

enum class Form4Control : int {
    lstSetups,
    cmdLoad,
    cmdDelete,
    cmdClose,
};

inline constexpr int kForm4ControlCount = static_cast<int>(Form4Control::cmdClose) + 1;

// Shown modal, over the main window.
const FormDescription<Form4Control>& form4();

}  // namespace obrisk::forms
