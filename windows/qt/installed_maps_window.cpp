#include "windows/qt/installed_maps_window.h"

namespace obrisk {

using I = forms::InstalledMapsControl;

QListWidget* InstalledMapsDialogHost::list(I id) const {
    return widgets().as<QListWidget>(id);
}

void InstalledMapsDialogHost::setItems(I id, const std::vector<std::string>& items) {
    QListWidget* l = list(id);
    if (!l) return;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) texts.push_back(toQt(item));
    l->clear();
    l->addItems(texts);
}

std::optional<int> InstalledMapsDialogHost::selectedItem(I id) const {
    const QListWidget* l = list(id);
    if (!l) return std::nullopt;
    const QList<QListWidgetItem*> picked = l->selectedItems();
    if (picked.isEmpty()) return std::nullopt;
    return l->row(picked.front());
}

void InstalledMapsDialogHost::setSelectedItem(I id, std::optional<int> item) {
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

InstalledMapsWindow::InstalledMapsWindow(QWidget* owner, SettingsStore& store, System& system,
                                         forms::InstalledMapsLinks links, ShowMessage showMessage,
                                         AskYesNo askYesNo)
    : FormDialog(forms::installedMaps().caption, forms::installedMaps().clientWidth,
                 forms::installedMaps().clientHeight, owner),
      widgets_(forms::installedMaps(), this),
      host_(widgets_, this, std::move(showMessage), std::move(askYesNo), [this] { unload(); }),
      procedures_(host_, store, system, std::move(links)),
      events_(
          widgets_, [this](I id, forms::Event event) { procedures_.raise(id, event); },
          [this](const QWidget* w) {
              return w && w->window() == this ? forms::FocusWent::OtherControl
                                              : forms::FocusWent::OtherProgram;
          }) {
    setCancelButton(widgets_.cancelButton());
    // A long title is scrolled to rather than cut.
    if (auto* maps = widgets_.as<QListWidget>(I::lstMaps)) {
        maps->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        maps->setTextElideMode(Qt::ElideNone);
    }
    procedures_.open();
}

InstalledMapsWindow::~InstalledMapsWindow() {
    events_.stop();
}

void InstalledMapsWindow::unload() {
    events_.stop();
    close();
}

}  // namespace obrisk
