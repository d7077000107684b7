// The "Find Quake II" window's controls with their captions, places, focus order and events.
#include "windows/forms/find_description.h"

#include "windows/forms/list_dialog_buttons.h"

namespace obrisk::forms {
namespace {

using C = FindControl;
using K = ControlKind;
using Control = ControlDescription<FindControl>;

inline constexpr TwipsRect kList = {120, 120, 9360, 2652};

// Wide for a Steam path with its prefix and Wine; Enter in the list uses the one picked, Escape
// leaves.
inline constexpr Control kControls[] = {
    {.id = C::lstFound,
     .kind = K::ListBox,
     .name = "lstFound",
     .at = kList,
     .tabIndex = 0,
     .accessibleName = "Quake II installations",
     .horizontalScroll = true},
    {.id = C::cmdUse,
     .kind = K::PushButton,
     .name = "cmdUse",
     .caption = "Use",
     .at = rowButtonAt(kList, 7080),
     .tabIndex = 1,
     .events = Click,
     .defaultButton = true},
    closeButtonUnder(C::cmdClose, kList, 2),
};

}  // namespace

const FormDescription<FindControl>& findQuake2() {
    static constexpr FormDescription<FindControl> description{
        "FindQuake2", "Find Quake II", 9600, 3384, Border::FixedDialog, C::lstFound, kControls};
    return description;
}

}  // namespace obrisk::forms
