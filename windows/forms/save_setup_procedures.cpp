// "OK" saves the setup, asking first before it replaces one; "Cancel" leaves.
#include "windows/forms/save_setup_procedures.h"

namespace obrisk::forms {

using C = SaveSetupControl;

void SaveSetupProcedures::open() {
    host_.setFocus(saveSetupForm().initialFocus);
}

void SaveSetupProcedures::raise(SaveSetupControl id, Event event) {
    if (event != Click) return;
    if (id == C::cmdOK) cmdOK_Click();
    if (id == C::cmdCancel) cmdCancel_Click();
}

void SaveSetupProcedures::stay(std::string_view message) {
    if (!message.empty()) host_.showMessage(message);
    host_.setFocus(C::txtName);
}

void SaveSetupProcedures::cmdOK_Click() {
    const std::string name = host_.text(C::txtName);
    if (name.empty()) return stay("Type a name for the setup.");
    if (setups_.Holds(name)) {
        if (!host_.askYesNo("Replace the setup \"" + name + "\"?")) return stay({});
    } else if (setups_.Count() >= kMostSetups) {
        return stay(std::to_string(kMostSetups) +
                    " setups are stored already: delete one to save another.");
    }
    const Outcome saved = setups_.Save(name, optionsText_);
    if (!saved.ok()) {
        return stay("The setup \"" + name + "\" could not be saved in the settings: \"" +
                    saved.failure().subject + "\": " + saved.failure().reason);
    }
    host_.close();
}

void SaveSetupProcedures::cmdCancel_Click() {
    host_.close();
}

}  // namespace obrisk::forms
