// The "Setups" window, as data: the stored setups, to load into the main window or delete.
#pragma once

#include "windows/forms/form_description.h"

namespace obrisk::forms {

enum class SetupsControl : int {
    lstSetups,
    cmdLoad,
    cmdDelete,
    cmdClose,
};

inline constexpr int kSetupsControlCount = static_cast<int>(SetupsControl::cmdClose) + 1;

// Shown modal, over the main window.
const FormDescription<SetupsControl>& setupsForm();

}  // namespace obrisk::forms
