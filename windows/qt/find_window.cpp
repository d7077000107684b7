#include "windows/qt/find_window.h"

namespace obrisk {

FindQuake2::FindQuake2(QWidget* owner, std::unique_ptr<forms::FindSearch> search,
                       forms::FindProcedures::Use use, ShowMessage showMessage, AskYesNo askYesNo)
    : FormDialog(forms::findQuake2(), owner),
      search_(std::move(search)),
      form_(*this, forms::findQuake2(), std::move(showMessage), std::move(askYesNo), *search_,
            std::move(use)) {
    form_.open();
}

}  // namespace obrisk
