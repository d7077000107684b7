// The map manager: adds a user map to the slots and removes one, built from its description
// and run by its procedures.
#pragma once

#include <QWidget>

#include "settings/map_catalogue.h"
#include "windows/forms/form2_procedures.h"
#include "windows/qt/form_events.h"
#include "windows/qt/form_widgets.h"
#include "windows/qt/message_box.h"
#include "windows/qt/qt_form_host.h"

namespace obrisk {

class Form2 : public QWidget {
    Q_OBJECT
  public:
    // Loaded when it is made: the first time it is shown, and again after it was closed.
    Form2(SettingsStore& store, MapManager::AppendToMapList appendToMapList,
          ShowMessage showMessage);

    void Form_Load();

    // A control by its id in the description, as the class it is made of; owned by this window.
    template <class T>
    T* control(forms::Form2Control id) const {
        return widgets_.template as<T>(id);
    }

    const MapManager& manager() const { return procedures_.manager(); }
    const FormWidgets<forms::Form2Control>& widgets() const { return widgets_; }

  private:
    FormWidgets<forms::Form2Control> widgets_;
    QtFormHost<forms::Form2Control, forms::Form2Host> host_;
    forms::Form2Procedures procedures_;
    FormEvents<forms::Form2Control> events_;  // last, so the first to go
};

}  // namespace obrisk
