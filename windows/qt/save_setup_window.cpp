#include "windows/qt/save_setup_window.h"

namespace obrisk {

using S = forms::Form3Control;

Form3::Form3(QWidget* owner, SettingsStore& store, std::string optionsText, ShowMessage showMessage,
             AskYesNo askYesNo)
    : FormDialog(forms::form3().caption, forms::form3().clientWidth, forms::form3().clientHeight,
                 owner),
      widgets_(forms::form3(), this),
      host_(widgets_, this, std::move(showMessage), std::move(askYesNo), [this] { unload(); }),
      procedures_(host_, store, std::move(optionsText)),
      events_(
          widgets_, [this](S id, forms::Event event) { procedures_.raise(id, event); },
          [this](const QWidget* w) {
              return w && w->window() == this ? forms::FocusWent::OtherControl
                                              : forms::FocusWent::OtherProgram;
          }) {
    setCancelButton(widgets_.cancelButton());
    procedures_.open();
}

Form3::~Form3() {
    events_.stop();
}

void Form3::unload() {
    events_.stop();
    close();
}

}  // namespace obrisk
