// The "Installed Maps" window's controls with their captions, places, focus order and events.
#include "windows/forms/installed_maps_description.h"

#include "windows/forms/list_dialog_buttons.h"

namespace obrisk::forms {
namespace {

using C = InstalledMapsControl;
using K = ControlKind;
using Control = ControlDescription<InstalledMapsControl>;

inline constexpr TwipsRect kList = {120, 420, 6960, 3420};

// A wide list, for a map's name, title and place on one line; Enter adds the map picked,
// Escape leaves.
inline constexpr Control kControls[] = {
    {.id = C::Label1,
     .kind = K::Label,
     .name = "Label1",
     .caption = "Each map's name, title and where it lies",
     .at = {120, 120, 6960, 252},
     .tabIndex = 0},
    {.id = C::lstMaps,
     .kind = K::ListBox,
     .name = "lstMaps",
     .at = kList,
     .tabIndex = 1,
     .accessibleName = "Installed Maps",
     .labelledBy = C::Label1},
    {.id = C::cmdAdd,
     .kind = K::PushButton,
     .name = "cmdAdd",
     .caption = "Add to Map List",
     .at = rowButtonAt(kList, kList.left, 1812),
     .tabIndex = 2,
     .events = Click,
     .defaultButton = true},
    closeButtonUnder(C::cmdClose, kList, 3),
};

}  // namespace

const FormDescription<InstalledMapsControl>& installedMaps() {
    static constexpr FormDescription<InstalledMapsControl> description{
        "InstalledMaps", "Installed Maps", 7200, 4452, Border::FixedDialog, C::lstMaps, kControls};
    return description;
}

}  // namespace obrisk::forms
