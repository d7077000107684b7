// "OK" saves the setup, asking first before it replaces one; "Cancel" leaves.
#include "windows/forms/form3_procedures.h"

namespace obrisk::forms {

using C = Form3Control;

void Form3Procedures::open() {
    host_.setFocus(form3().initialFocus);
}

void Form3Procedures::raise(Form3Control id, Event event) {
    if (event != Click) return;
    if (id == C::cmdOK) cmdOK_Click();
    if (id == C::cmdCancel) cmdCancel_Click();
}

void Form3Procedures::stay(std::string_view message) {
    if (!message.empty()) host_.showMessage(message);
    host_.setFocus(C::txtName);
}

void Form3Procedures::cmdOK_Click() {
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

void Form3Procedures::cmdCancel_Click() {
    host_.close();
}

}  // namespace obrisk::forms
