#include "windows/qt/setups_window.h"

namespace obrisk {

using L = forms::Form4Control;

QListWidget* SetupsHost::list(L id) const {
    return widgets().as<QListWidget>(id);
}

void SetupsHost::clearItems(L id) {
    if (auto* l = list(id)) l->clear();
}

std::optional<int> SetupsHost::selectedItem(L id) const {
    const QListWidget* l = list(id);
    if (!l) return std::nullopt;
    const QList<QListWidgetItem*> picked = l->selectedItems();
    if (picked.isEmpty()) return std::nullopt;
    return l->row(picked.front());
}

void SetupsHost::setSelectedItem(L id, std::optional<int> item) {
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

Form4::Form4(QWidget* owner, SettingsStore& store, forms::Form4Procedures::Load load,
             ShowMessage showMessage, AskYesNo askYesNo)
    : FormDialog(forms::form4().caption, forms::form4().clientWidth, forms::form4().clientHeight,
                 owner),
      widgets_(forms::form4(), this),
      host_(widgets_, this, std::move(showMessage), std::move(askYesNo), [this] { unload(); }),
      procedures_(host_, store, std::move(load)),
      events_(
          widgets_, [this](L id, forms::Event event) { procedures_.raise(id, event); },
          [this](const QWidget* w) {
              return w && w->window() == this ? forms::FocusWent::OtherControl
                                              : forms::FocusWent::OtherProgram;
          }) {
    setCancelButton(widgets_.cancelButton());
    procedures_.open();
}

Form4::~Form4() {
    events_.stop();
}

void Form4::unload() {
    events_.stop();
    close();
}

}  // namespace obrisk
