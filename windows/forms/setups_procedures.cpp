// "Load" hands a setup to the main window and keeps this one open for another; "Delete" asks.
#include "windows/forms/setups_procedures.h"

#include <algorithm>

namespace obrisk::forms {

using C = SetupsControl;

void SetupsProcedures::open() {
    Form_Load();
    host_.setFocus(setupsForm().initialFocus);
}

void SetupsProcedures::Form_Load() {
    fill();
}

void SetupsProcedures::fill() {
    names_ = setups_.Names();
    host_.clearItems(C::lstSetups);
    for (const std::string& name : names_) host_.appendItem(C::lstSetups, name);
}

std::optional<std::string> SetupsProcedures::selectedName() const {
    const std::optional<int> at = host_.selectedItem(C::lstSetups);
    if (!at || *at < 0 || static_cast<std::size_t>(*at) >= names_.size()) return std::nullopt;
    return names_[static_cast<std::size_t>(*at)];
}

void SetupsProcedures::raise(SetupsControl id, Event event) {
    if (event != Click) return;
    if (id == C::cmdLoad) cmdLoad_Click();
    if (id == C::cmdDelete) cmdDelete_Click();
    if (id == C::cmdClose) cmdClose_Click();
}

void SetupsProcedures::cmdLoad_Click() {
    const std::optional<std::string> name = selectedName();
    if (!name) return;
    const std::optional<std::string> options = setups_.OptionsOf(*name);
    if (!options) {
        // Deleted since the list was filled, by another copy of the launcher or by hand.
        host_.showMessage("The setup \"" + *name + "\" is no longer in the settings.");
        fill();
        return;
    }
    load_(*options);
}

void SetupsProcedures::cmdDelete_Click() {
    const std::optional<std::string> name = selectedName();
    if (!name) return;
    const int at = *host_.selectedItem(C::lstSetups);
    if (!host_.askYesNo("Delete the setup \"" + *name + "\"?")) return;
    const Outcome deleted = setups_.Delete(*name);
    if (!deleted.ok()) {
        host_.showMessage("The setup \"" + *name + "\" could not be deleted from the settings: \"" +
                          deleted.failure().subject + "\": " + deleted.failure().reason);
        return;
    }
    fill();
    // The next one takes the deleted one's place, so that Delete can go on down the list.
    if (names_.empty()) return;
    host_.setSelectedItem(C::lstSetups, std::min(at, static_cast<int>(names_.size()) - 1));
}

void SetupsProcedures::cmdClose_Click() {
    host_.close();
}

}  // namespace obrisk::forms
