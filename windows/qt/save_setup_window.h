// "Save Setup As": the main window's options stored under a name typed, built from its
// description and run by its procedures.
#pragma once

#include <string>

#include "settings/settings_store.h"
#include "windows/forms/form3_procedures.h"
#include "windows/qt/dialog_host.h"
#include "windows/qt/form_dialog.h"
#include "windows/qt/form_events.h"
#include "windows/qt/form_widgets.h"

namespace obrisk {

class Form3 : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`; shown by the caller.
    Form3(QWidget* owner, SettingsStore& store, std::string optionsText, ShowMessage showMessage,
          AskYesNo askYesNo);
    ~Form3() override;

    const FormWidgets<forms::Form3Control>& widgets() const { return widgets_; }

  private:
    // The host's close: nothing more reaches the procedures.
    void unload();

    FormWidgets<forms::Form3Control> widgets_;
    QtDialogHost<forms::Form3Control, forms::Form3Host> host_;
    forms::Form3Procedures procedures_;
    FormEvents<forms::Form3Control> events_;  // last, so the first to go
};

}  // namespace obrisk
