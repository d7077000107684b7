// "Setups": the stored setups listed, loaded into the main window and deleted, built from its
// description and run by its procedures.
#pragma once

#include <QListWidget>
#include <optional>

#include "settings/settings_store.h"
#include "windows/forms/form4_procedures.h"
#include "windows/qt/dialog_host.h"
#include "windows/qt/form_dialog.h"
#include "windows/qt/form_events.h"
#include "windows/qt/form_widgets.h"

namespace obrisk {

class SetupsHost final : public QtDialogHost<forms::Form4Control, forms::Form4Host> {
  public:
    using QtDialogHost::QtDialogHost;

    void clearItems(forms::Form4Control id) override;
    std::optional<int> selectedItem(forms::Form4Control id) const override;
    void setSelectedItem(forms::Form4Control id, std::optional<int> item) override;

  private:
    QListWidget* list(forms::Form4Control id) const;
};

class Form4 : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`; shown by the caller. Load hands a setup to `load`.
    Form4(QWidget* owner, SettingsStore& store, forms::Form4Procedures::Load load,
          ShowMessage showMessage, AskYesNo askYesNo);
    ~Form4() override;

    const FormWidgets<forms::Form4Control>& widgets() const { return widgets_; }

  private:
    // The host's close: nothing more reaches the procedures.
    void unload();

    FormWidgets<forms::Form4Control> widgets_;
    SetupsHost host_;
    forms::Form4Procedures procedures_;
    FormEvents<forms::Form4Control> events_;  // last, so the first to go
};

}  // namespace obrisk
