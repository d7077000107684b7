#include "windows/qt/find_window.h"

namespace obrisk {

using F = forms::FindControl;

QListWidget* FindHost::list(F id) const {
    return widgets().as<QListWidget>(id);
}

void FindHost::clearItems(F id) {
    if (auto* l = list(id)) l->clear();
}

std::optional<int> FindHost::selectedItem(F id) const {
    const QListWidget* l = list(id);
    if (!l) return std::nullopt;
    const QList<QListWidgetItem*> picked = l->selectedItems();
    if (picked.isEmpty()) return std::nullopt;
    return l->row(picked.front());
}

void FindHost::setSelectedItem(F id, std::optional<int> item) {
    QListWidget* l = list(id);
    if (!l) return;
    if (!item || *item < 0 || *item >= l->count()) {
        l->clearSelection();
        return;
    }
    // No signal of the list is forwarded, so this raises no Click.
    l->setCurrentRow(*item, QItemSelectionModel::ClearAndSelect);
    l->scrollToItem(l->item(*item));
}

FindQuake2::FindQuake2(QWidget* owner, std::unique_ptr<forms::FindSearch> search,
                       forms::FindProcedures::Use use, ShowMessage showMessage, AskYesNo askYesNo)
    : FormDialog(forms::findQuake2().caption, forms::findQuake2().clientWidth,
                 forms::findQuake2().clientHeight, owner),
      search_(std::move(search)),
      widgets_(forms::findQuake2(), this),
      host_(widgets_, this, std::move(showMessage), std::move(askYesNo), [this] { unload(); }),
      procedures_(host_, *search_, std::move(use)),
      events_(
          widgets_, [this](F id, forms::Event event) { procedures_.raise(id, event); },
          [this](const QWidget* w) {
              return w && w->window() == this ? forms::FocusWent::OtherControl
                                              : forms::FocusWent::OtherProgram;
          }) {
    setCancelButton(widgets_.cancelButton());
    procedures_.open();
}

FindQuake2::~FindQuake2() {
    events_.stop();
}

void FindQuake2::unload() {
    events_.stop();
    close();
}

}  // namespace obrisk
