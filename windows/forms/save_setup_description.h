// The "Save Setup As" window, as data: a name for the main window's options.
#pragma once

#include "windows/forms/form_description.h"

namespace obrisk::forms {

enum class SaveSetupControl : int {
    Label1,
    txtName,
    cmdOK,
    cmdCancel,
};

inline constexpr int kSaveSetupControlCount = static_cast<int>(SaveSetupControl::cmdCancel) + 1;

// Shown modal, over the main window.
const FormDescription<SaveSetupControl>& saveSetupForm();

}  // namespace obrisk::forms
