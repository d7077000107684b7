// "Find Quake II": every Quake II found on the machine, one of them put into the main window,
// built from its description and run by its procedures.
#pragma once

#include <memory>

#include "windows/forms/find_procedures.h"
#include "windows/forms/find_search.h"
#include "windows/qt/modal_form.h"

namespace obrisk {

class FindQuake2 : public FormDialog {
    Q_OBJECT
  public:
    // Loaded when it is made, over `owner`, which runs `search` then; shown by the caller. Use
    // hands the folder picked to `use`.
    FindQuake2(QWidget* owner, std::unique_ptr<forms::FindSearch> search,
               forms::FindProcedures::Use use, ShowMessage showMessage, AskYesNo askYesNo);

    const FormWidgets<forms::FindControl>& widgets() const { return form_.widgets(); }

  private:
    std::unique_ptr<forms::FindSearch> search_;  // first, so that it outlives the procedures
    ModalForm<forms::FindControl, QtItemListDialogHost<forms::FindControl, forms::FindHost>,
              forms::FindProcedures>
        form_;
};

}  // namespace obrisk
