// A window's controls made from its description: each kind as the Qt widget that draws it
// classically, in its twips place within its frame, with its caption, list, state, accessible
// name and label, the menus on the menu bar and the tab order of the description.
#pragma once

#include <QObject>
#include <QWidget>
#include <optional>
#include <vector>

#include "windows/forms/find_description.h"
#include "windows/forms/form1_description.h"
#include "windows/forms/form2_description.h"
#include "windows/forms/installed_maps_description.h"
#include "windows/forms/save_setup_description.h"
#include "windows/forms/setups_description.h"

class QAbstractButton;
class QMenuBar;

namespace obrisk {

template <class Id>
class FormWidgets {
  public:
    // The controls go onto `client`, whose top-left corner the twips are measured from; menus
    // onto `menus`, which a window without menus leaves out.
    FormWidgets(const forms::FormDescription<Id>& form, QWidget* client, QMenuBar* menus = nullptr);

    const forms::FormDescription<Id>& form() const { return form_; }
    const forms::ControlDescription<Id>& description(Id id) const {
        return forms::describedControl(form_, id);
    }
    // The widget, menu or menu action of a control; owned by its Qt parent.
    QObject* object(Id id) const { return objects_[static_cast<std::size_t>(id)]; }
    template <class T>
    T* as(Id id) const {
        return qobject_cast<T*>(object(id));
    }
    std::optional<Id> idOf(const QObject* object) const;
    // The button whose Click Escape raises; none in a window without one.
    QAbstractButton* cancelButton() const;

  private:
    QObject* make(const forms::ControlDescription<Id>& described, QWidget* client, QMenuBar* menus);
    QWidget* parentOf(const forms::ControlDescription<Id>& described, QWidget* client) const;
    void labelControls();
    void orderTabs();

    const forms::FormDescription<Id>& form_;
    std::vector<QObject*> objects_;
};

extern template class FormWidgets<forms::Form1Control>;
extern template class FormWidgets<forms::Form2Control>;
extern template class FormWidgets<forms::SaveSetupControl>;
extern template class FormWidgets<forms::SetupsControl>;
extern template class FormWidgets<forms::InstalledMapsControl>;
extern template class FormWidgets<forms::FindControl>;

}  // namespace obrisk
