// "Save Setup As": the main window's options stored under a name typed, built from its
// description and run by its procedures.
#pragma once

#include <string>

#include "settings/settings_store.h"
#include "windows/forms/save_setup_procedures.h"
#include "windows/qt/modal_form.h"

namespace obrisk {

class SaveSetupWindow : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`; shown by the caller.
    SaveSetupWindow(QWidget* owner, SettingsStore& store, std::string optionsText,
                    ShowMessage showMessage, AskYesNo askYesNo);

    const FormWidgets<forms::SaveSetupControl>& widgets() const { return form_.widgets(); }

  private:
    ModalForm<forms::SaveSetupControl, QtDialogHost<forms::SaveSetupControl, forms::SaveSetupHost>,
              forms::SaveSetupProcedures>
        form_;
};

}  // namespace obrisk
