// "Installed Maps": the maps of the Quake II directory listed, one added to the map list, built
// from its description and run by its procedures.
#pragma once

#include <QListWidget>
#include <optional>

#include "platform/system.h"
#include "settings/settings_store.h"
#include "windows/forms/installed_maps_procedures.h"
#include "windows/qt/dialog_host.h"
#include "windows/qt/form_dialog.h"
#include "windows/qt/form_events.h"
#include "windows/qt/form_widgets.h"

namespace obrisk {

class InstalledMapsDialogHost final
    : public QtDialogHost<forms::InstalledMapsControl, forms::InstalledMapsHost> {
  public:
    using QtDialogHost::QtDialogHost;

    void setItems(forms::InstalledMapsControl id, const std::vector<std::string>& items) override;
    std::optional<int> selectedItem(forms::InstalledMapsControl id) const override;
    void setSelectedItem(forms::InstalledMapsControl id, std::optional<int> item) override;

  private:
    QListWidget* list(forms::InstalledMapsControl id) const;
};

class InstalledMapsWindow : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`; shown by the caller.
    InstalledMapsWindow(QWidget* owner, SettingsStore& store, System& system,
                        forms::InstalledMapsLinks links, ShowMessage showMessage,
                        AskYesNo askYesNo);
    ~InstalledMapsWindow() override;

    const FormWidgets<forms::InstalledMapsControl>& widgets() const { return widgets_; }

  private:
    // The host's close: nothing more reaches the procedures.
    void unload();

    FormWidgets<forms::InstalledMapsControl> widgets_;
    InstalledMapsDialogHost host_;
    forms::InstalledMapsProcedures procedures_;
    FormEvents<forms::InstalledMapsControl> events_;  // last, so the first to go
};

}  // namespace obrisk
