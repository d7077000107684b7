// "Setups": the stored setups listed, loaded into the main window and deleted, built from its
// description and run by its procedures.
#pragma once

#include "settings/settings_store.h"
#include "windows/forms/form4_procedures.h"
#include "windows/qt/modal_form.h"

namespace obrisk {

class Form4 : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`; shown by the caller. Load hands a setup to `load`.
    Form4(QWidget* owner, SettingsStore& store, forms::Form4Procedures::Load load,
          ShowMessage showMessage, AskYesNo askYesNo);

    const FormWidgets<forms::Form4Control>& widgets() const { return form_.widgets(); }

  private:
    ModalForm<forms::Form4Control, QtItemListDialogHost<forms::Form4Control, forms::Form4Host>,
              forms::Form4Procedures>
        form_;
};

}  // namespace obrisk
