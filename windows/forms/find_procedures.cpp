// "Use" hands the folder picked to the main window and closes this one, as a choice made;
// one that cannot be used as it stands is refused with the reason.
#include "windows/forms/find_procedures.h"

#include "windows/forms/find_entry_text.h"

namespace obrisk::forms {

using C = FindControl;

void FindProcedures::open() {
    Form_Load();
    host_.setFocus(findQuake2().initialFocus);
}

void FindProcedures::Form_Load() {
    result_ = search_.run();
    host_.clearItems(C::lstFound);
    const std::string home = search_.home();
    if (result_.found.empty()) {
        for (const std::string& line : NothingFoundLines(result_.lookedIn, home)) {
            host_.appendItem(C::lstFound, line);
        }
        host_.setEnabled(C::cmdUse, false);
        return;
    }
    for (const game::Installation& found : result_.found) {
        host_.appendItem(C::lstFound, EntryText(found, home));
    }
    host_.setEnabled(C::cmdUse, true);
    host_.setSelectedItem(C::lstFound, 0);
}

void FindProcedures::raise(FindControl id, Event event) {
    if (event != Click) return;
    if (id == C::cmdUse) cmdUse_Click();
    if (id == C::cmdClose) cmdClose_Click();
}

void FindProcedures::cmdUse_Click() {
    const std::optional<int> at = host_.selectedItem(C::lstFound);
    if (!at || *at < 0 || static_cast<std::size_t>(*at) >= result_.found.size()) return;
    const game::Installation& found = result_.found[static_cast<std::size_t>(*at)];
    if (!found.problem.empty()) {
        host_.showMessage("The Quake II in \"" + found.directory + "\" " + found.problem);
        return;
    }
    // Taken before the window goes, which may take the search with it.
    const std::string directory = found.directory;
    const WineChoice wine = search_.choiceFor(found);
    host_.close();
    use_(directory, wine);
}

void FindProcedures::cmdClose_Click() {
    host_.close();
}

}  // namespace obrisk::forms
