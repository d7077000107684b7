// The "Save Setup As" window's controls with their captions, places, focus order and events.
#include "windows/forms/save_setup_description.h"

#include "settings/setup_catalogue.h"

namespace obrisk::forms {
namespace {

using C = SaveSetupControl;
using K = ControlKind;
using Control = ControlDescription<SaveSetupControl>;

inline constexpr Control kControls[] = {
    {.id = C::Label1,
     .kind = K::Label,
     .name = "Label1",
     .caption = "Setup Name",
     .at = {120, 120, 3360, 252},
     .tabIndex = 0},
    // The box takes no more than a setup's name may hold, so that a save never fails for it.
    {.id = C::txtName,
     .kind = K::TextBox,
     .name = "txtName",
     .at = {120, 420, 3360, 372},
     .tabIndex = 1,
     .accessibleName = "Setup Name",
     .labelledBy = C::Label1,
     .maxLength = static_cast<int>(kLongestSetupName)},
    {.id = C::cmdOK,
     .kind = K::PushButton,
     .name = "cmdOK",
     .caption = "OK",
     .at = {1188, 912, 1092, 372},
     .tabIndex = 2,
     .events = Click,
     .defaultButton = true},
    {.id = C::cmdCancel,
     .kind = K::PushButton,
     .name = "cmdCancel",
     .caption = "Cancel",
     .at = {2388, 912, 1092, 372},
     .tabIndex = 3,
     .events = Click,
     .cancelButton = true},
};

}  // namespace

const FormDescription<SaveSetupControl>& saveSetupForm() {
    static constexpr FormDescription<SaveSetupControl> description{
        "Form3", "Save Setup As", 3600, 1404, Border::FixedDialog, C::txtName, kControls};
    return description;
}

}  // namespace obrisk::forms
