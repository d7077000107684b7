// "Find Quake II": every Quake II found on the machine, one of them put into the main window,
// built from its description and run by its procedures.
#pragma once

#include <QListWidget>
#include <memory>
#include <optional>

#include "windows/forms/find_procedures.h"
#include "windows/forms/find_search.h"
#include "windows/qt/dialog_host.h"
#include "windows/qt/form_dialog.h"
#include "windows/qt/form_events.h"
#include "windows/qt/form_widgets.h"

namespace obrisk {

class FindHost final : public QtDialogHost<forms::FindControl, forms::FindHost> {
  public:
    using QtDialogHost::QtDialogHost;

    void clearItems(forms::FindControl id) override;
    std::optional<int> selectedItem(forms::FindControl id) const override;
    void setSelectedItem(forms::FindControl id, std::optional<int> item) override;

  private:
    QListWidget* list(forms::FindControl id) const;
};

class FindQuake2 : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`, which runs `search` then; shown by the caller. Use
    // hands the folder picked to `use`.
    FindQuake2(QWidget* owner, std::unique_ptr<forms::FindSearch> search,
               forms::FindProcedures::Use use, ShowMessage showMessage, AskYesNo askYesNo);
    ~FindQuake2() override;

    const FormWidgets<forms::FindControl>& widgets() const { return widgets_; }

  private:
    // The host's close: nothing more reaches the procedures.
    void unload();

    std::unique_ptr<forms::FindSearch> search_;
    FormWidgets<forms::FindControl> widgets_;
    FindHost host_;
    forms::FindProcedures procedures_;
    FormEvents<forms::FindControl> events_;  // last, so the first to go
};

}  // namespace obrisk
