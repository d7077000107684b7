// The "Installed Maps" window as data: the maps of the Quake II directory, to add to the map
// list.
#pragma once

#include "windows/forms/form_description.h"

namespace obrisk::forms {

enum class InstalledMapsControl : int {
    Label1,
    lstMaps,
    cmdAdd,
    cmdClose,
};

inline constexpr int kInstalledMapsControlCount =
    static_cast<int>(InstalledMapsControl::cmdClose) + 1;

// Shown modal, over the main window.
const FormDescription<InstalledMapsControl>& installedMaps();

}  // namespace obrisk::forms
