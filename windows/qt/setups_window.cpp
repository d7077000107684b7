#include "windows/qt/setups_window.h"

namespace obrisk {

Form4::Form4(QWidget* owner, SettingsStore& store, forms::Form4Procedures::Load load,
             ShowMessage showMessage, AskYesNo askYesNo)
    : FormDialog(forms::form4(), owner),
      form_(*this, forms::form4(), std::move(showMessage), std::move(askYesNo), store,
            std::move(load)) {
    form_.open();
}

}  // namespace obrisk
