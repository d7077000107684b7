// The controls of a modal window, as its event procedures see them: those of any window, its
// Yes/No questions and its closing, and the list box of a window that has one.
#pragma once

#include <QListWidget>
#include <functional>
#include <optional>
#include <string_view>

#include "windows/qt/message_box.h"
#include "windows/qt/qt_form_host.h"

namespace obrisk {

// `Base` is forms::DialogControls<Id> or an interface made from it.
template <class Id, class Base>
class QtDialogHost : public QtFormHost<Id, Base> {
  public:
    QtDialogHost(const FormWidgets<Id>& widgets, QWidget* window, ShowMessage showMessage,
                 AskYesNo askYesNo, std::function<void()> close)
        : QtFormHost<Id, Base>(widgets, window, std::move(showMessage)),
          window_(window),
          askYesNo_(std::move(askYesNo)),
          close_(std::move(close)) {}

    bool askYesNo(std::string_view text) override { return askYesNo_(window_, toQt(text)); }
    void close() override { close_(); }

  private:
    QWidget* window_;
    AskYesNo askYesNo_;
    std::function<void()> close_;
};

// A modal window's list box: its selection. `Base` is a host interface with a list box.
template <class Id, class Base>
class QtListDialogHost : public QtDialogHost<Id, Base> {
  public:
    using QtDialogHost<Id, Base>::QtDialogHost;

    std::optional<int> selectedItem(Id id) const override {
        const QListWidget* l = list(id);
        if (!l) return std::nullopt;
        const QList<QListWidgetItem*> picked = l->selectedItems();
        if (picked.isEmpty()) return std::nullopt;
        return l->row(picked.front());
    }

    void setSelectedItem(Id id, std::optional<int> item) override {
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

  protected:
    QListWidget* list(Id id) const { return this->widgets().template as<QListWidget>(id); }
};

// A list box filled an item at a time, and emptied.
template <class Id, class Base>
class QtItemListDialogHost final : public QtListDialogHost<Id, Base> {
  public:
    using QtListDialogHost<Id, Base>::QtListDialogHost;

    void clearItems(Id id) override {
        if (auto* l = this->list(id)) l->clear();
    }
};

}  // namespace obrisk
