// The "Setups" window's controls with their captions, places, focus order and events.
#include "windows/forms/setups_description.h"

namespace obrisk::forms {
namespace {

using C = SetupsControl;
using K = ControlKind;
using Control = ControlDescription<SetupsControl>;

// Enter in the list loads the setup picked; Escape leaves.
inline constexpr Control kControls[] = {
    {.id = C::lstSetups,
     .kind = K::ListBox,
     .name = "lstSetups",
     .at = {120, 120, 3000, 2412},
     .tabIndex = 0,
     .accessibleName = "Setups"},
    {.id = C::cmdLoad,
     .kind = K::PushButton,
     .name = "cmdLoad",
     .caption = "Load",
     .at = {3240, 120, 1092, 372},
     .tabIndex = 1,
     .events = Click,
     .defaultButton = true},
    {.id = C::cmdDelete,
     .kind = K::PushButton,
     .name = "cmdDelete",
     .caption = "Delete",
     .at = {3240, 600, 1092, 372},
     .tabIndex = 2,
     .events = Click},
    {.id = C::cmdClose,
     .kind = K::PushButton,
     .name = "cmdClose",
     .caption = "Close",
     .at = {3240, 2160, 1092, 372},
     .tabIndex = 3,
     .events = Click,
     .cancelButton = true},
};

}  // namespace

const FormDescription<SetupsControl>& setupsForm() {
    static constexpr FormDescription<SetupsControl> description{
        "Form4", "Setups", 4452, 2652, Border::FixedDialog, C::lstSetups, kControls};
    return description;
}

}  // namespace obrisk::forms
