// The "Find Quake II" window's controls with their captions, places, focus order and events.
#include "windows/forms/find_description.h"

namespace obrisk::forms {
namespace {

using C = FindControl;
using K = ControlKind;
using Spec = ControlSpec<FindControl>;

// Wide for a Steam path with its prefix and Wine; Enter in the list uses the one picked, Escape
// leaves.
inline constexpr Spec kControls[] = {
    {.id = C::lstFound,
     .kind = K::ListBox,
     .name = "lstFound",
     .at = {120, 120, 9360, 2652},
     .tabIndex = 0,
     .accessibleName = "Quake II installations",
     .horizontalScroll = true},
    {.id = C::cmdUse,
     .kind = K::PushButton,
     .name = "cmdUse",
     .caption = "Use",
     .at = {7080, 2892, 1092, 372},
     .tabIndex = 1,
     .events = Click,
     .defaultButton = true},
    {.id = C::cmdClose,
     .kind = K::PushButton,
     .name = "cmdClose",
     .caption = "Close",
     .at = {8388, 2892, 1092, 372},
     .tabIndex = 2,
     .events = Click,
     .cancelButton = true},
};

}  // namespace

const FormSpec<FindControl>& findQuake2() {
    static constexpr FormSpec<FindControl> spec{
        "FindQuake2", "Find Quake II", 9600, 3384, Border::FixedDialog, C::lstFound, kControls};
    return spec;
}

}  // namespace obrisk::forms
