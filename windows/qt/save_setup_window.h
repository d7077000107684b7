// "Save Setup As": the main window's options stored under a name typed, built from its
// description and run by its procedures.
#pragma once

#include <string>

#include "settings/settings_store.h"
#include "windows/forms/form3_procedures.h"
#include "windows/qt/modal_form.h"

namespace obrisk {

class Form3 : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`; shown by the caller.
    Form3(QWidget* owner, SettingsStore& store, std::string optionsText, ShowMessage showMessage,
          AskYesNo askYesNo);

    const FormWidgets<forms::Form3Control>& widgets() const { return form_.widgets(); }

  private:
    ModalForm<forms::Form3Control, QtDialogHost<forms::Form3Control, forms::Form3Host>,
              forms::Form3Procedures>
        form_;
};

}  // namespace obrisk
