// The "Find Quake II" window as data: every Quake II found on the machine, one to use.
#pragma once

#include "windows/forms/form_description.h"

namespace obrisk::forms {

enum class FindControl : int {
    lstFound,
    cmdUse,
    cmdClose,
};

inline constexpr int kFindControlCount = static_cast<int>(FindControl::cmdClose) + 1;

// Shown modal, over the main window.
const FormDescription<FindControl>& findQuake2();

}  // namespace obrisk::forms
