#include "windows/qt/installed_maps_window.h"

namespace obrisk {

using I = forms::InstalledMapsControl;

void InstalledMapsDialogHost::setItems(I id, const std::vector<std::string>& items) {
    QListWidget* l = list(id);
    if (!l) return;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) texts.push_back(toQt(item));
    l->clear();
    l->addItems(texts);
}

InstalledMapsWindow::InstalledMapsWindow(QWidget* owner, SettingsStore& store, System& system,
                                         forms::InstalledMapsLinks links, ShowMessage showMessage,
                                         AskYesNo askYesNo)
    : FormDialog(forms::installedMaps(), owner),
      form_(*this, forms::installedMaps(), std::move(showMessage), std::move(askYesNo), store,
            system, std::move(links)) {
    // A long title is scrolled to rather than cut.
    if (auto* maps = form_.widgets().as<QListWidget>(I::lstMaps)) {
        maps->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        maps->setTextElideMode(Qt::ElideNone);
    }
    form_.open();
}

}  // namespace obrisk
