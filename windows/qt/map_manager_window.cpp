#include "windows/qt/map_manager_window.h"

#include <QFrame>

#include "windows/qt/app_icon.h"
#include "windows/qt/twips.h"

namespace obrisk {

using C = forms::Form2Control;

Form2::Form2(SettingsStore& store, MapManager::AppendToMapList appendToMapList,
             ShowMessage showMessage)
    : widgets_(forms::form2(), this),
      host_(widgets_, this, std::move(showMessage)),
      procedures_(host_, store, std::move(appendToMapList)),
      events_(
          widgets_, [this](C id, forms::Event event) { procedures_.raise(id, event); },
          [this](const QWidget* w) {
              return w && w->window() == this ? forms::FocusWent::OtherControl
                                              : forms::FocusWent::OtherProgram;
          }) {
    setAttribute(Qt::WA_DeleteOnClose);  // closing unloads it; the next open loads it afresh
    const auto& form = forms::form2();
    setWindowTitle(toQt(form.caption));
    setWindowIcon(appIcon());
    resize(px(form.clientWidth), px(form.clientHeight));

    procedures_.open();
}

void Form2::Form_Load() {
    procedures_.Form_Load();
}

}  // namespace obrisk
