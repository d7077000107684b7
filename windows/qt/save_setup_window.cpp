#include "windows/qt/save_setup_window.h"

namespace obrisk {

Form3::Form3(QWidget* owner, SettingsStore& store, std::string optionsText, ShowMessage showMessage,
             AskYesNo askYesNo)
    : FormDialog(forms::form3(), owner),
      form_(*this, forms::form3(), std::move(showMessage), std::move(askYesNo), store,
            std::move(optionsText)) {
    form_.open();
}

}  // namespace obrisk
