// "Installed Maps": the maps of the Quake II directory listed, one added to the map list, built
// from its description and run by its procedures.
#pragma once

#include <string>
#include <vector>

#include "platform/system.h"
#include "settings/settings_store.h"
#include "windows/forms/installed_maps_procedures.h"
#include "windows/qt/modal_form.h"

namespace obrisk {

// The list is filled whole at once.
class InstalledMapsDialogHost final
    : public QtListDialogHost<forms::InstalledMapsControl, forms::InstalledMapsHost> {
  public:
    using QtListDialogHost::QtListDialogHost;

    void setItems(forms::InstalledMapsControl id, const std::vector<std::string>& items) override;
};

class InstalledMapsWindow : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`; shown by the caller.
    InstalledMapsWindow(QWidget* owner, SettingsStore& store, System& system,
                        forms::InstalledMapsLinks links, ShowMessage showMessage,
                        AskYesNo askYesNo);

    const FormWidgets<forms::InstalledMapsControl>& widgets() const { return form_.widgets(); }

  private:
    ModalForm<forms::InstalledMapsControl, InstalledMapsDialogHost, forms::InstalledMapsProcedures>
        form_;
};

}  // namespace obrisk
