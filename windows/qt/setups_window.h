// "Setups": the stored setups listed, loaded into the main window and deleted, built from its
// description and run by its procedures.
#pragma once

#include "settings/settings_store.h"
#include "windows/forms/setups_procedures.h"
#include "windows/qt/modal_form.h"

namespace obrisk {

class SetupsWindow : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`; shown by the caller. Load hands a setup to `load`.
    SetupsWindow(QWidget* owner, SettingsStore& store, forms::SetupsProcedures::Load load,
                 ShowMessage showMessage, AskYesNo askYesNo);

    const FormWidgets<forms::SetupsControl>& widgets() const { return form_.widgets(); }

  private:
    ModalForm<forms::SetupsControl, QtItemListDialogHost<forms::SetupsControl, forms::SetupsHost>,
              forms::SetupsProcedures>
        form_;
};

}  // namespace obrisk
