// The map manager's procedures: its load, "Add" and "Remove", through the map catalogue.
#include "windows/forms/form2_procedures.h"

namespace obrisk::forms {

using C = Form2Control;

void Form2Procedures::open() {
    Form_Load();
    host_.setFocus(form2().initialFocus);
}

void Form2Procedures::Form_Load() {
    manager_.Form_Load();
}

void Form2Procedures::raise(Form2Control id, Event event) {
    if (event != Click) return;
    if (id == C::cmdAddMap) cmdAddMap_Click();
    if (id == C::Command1) Command1_Click();
}

void Form2Procedures::tell(std::string_view text) {
    host_.showMessage(text);
}

void Form2Procedures::cmdAddMap_Click() {
    manager_.AddMap(host_.text(C::txtNewMap), appendToMapList_,
                    [this](std::string_view text) { tell(text); });
}

void Form2Procedures::Command1_Click() {
    manager_.RemoveMap(host_.text(C::Map2Remove), [this](std::string_view text) { tell(text); });
}

}  // namespace obrisk::forms
