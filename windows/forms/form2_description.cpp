// The map manager's controls with their captions, places, focus order and events.
#include "windows/forms/form2_description.h"

namespace obrisk::forms {
namespace {

using C = Form2Control;
using K = ControlKind;
using Control = ControlDescription<Form2Control>;

// Neither button is a default: Enter in a text box starts nothing.
inline constexpr Control kControls[] = {
    {.id = C::Label1,
     .kind = K::Label,
     .name = "Label1",
     .caption = " Map Name",
     .at = {720, 120, 972, 372},
     .tabIndex = 1},
    {.id = C::txtNewMap,
     .kind = K::TextBox,
     .name = "txtNewMap",
     .at = {120, 360, 2292, 372},
     .tabIndex = 0,
     .accessibleName = "Map Name",
     .labelledBy = C::Label1},
    {.id = C::cmdAddMap,
     .kind = K::PushButton,
     .name = "cmdAddMap",
     .caption = "Add",
     .at = {720, 840, 1092, 372},
     .tabIndex = 2,
     .events = Click},
    // A straight line from (240, 1440) to (2400, 1440).
    {.id = C::Line1, .kind = K::Line, .name = "Line1", .at = {240, 1440, 2160, 0}},
    {.id = C::Map2Remove,
     .kind = K::TextBox,
     .name = "Map2Remove",
     .at = {240, 1680, 2052, 372},
     .tabIndex = 3,
     .accessibleName = "Map to Remove"},
    {.id = C::Command1,
     .kind = K::PushButton,
     .name = "Command1",
     .caption = "Remove",
     .at = {720, 2160, 1092, 372},
     .tabIndex = 4,
     .events = Click},
};

}  // namespace

const FormDescription<Form2Control>& form2() {
    static constexpr FormDescription<Form2Control> description{
        "Form2", "Add/Remove Map", 2604, 2628, Border::Sizable, C::txtNewMap, kControls};
    return description;
}

}  // namespace obrisk::forms
