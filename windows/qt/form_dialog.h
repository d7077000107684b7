// A window with a dialog box's fixed frame, shown modal over the window that owns it: only a
// close button, no icon, its size fixed to the description's client area, Escape the cancel
// button's Click and Enter the default button's, as QDialog has it.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <functional>

#include "windows/forms/form_description.h"

namespace obrisk {

// How a window is shown modal: returns once it is closed. Tests put one in its place that
// shows it and returns, so that they can drive it.
using RunModal = std::function<void(QDialog& window)>;

void runModal(QDialog& window);

class FormDialog : public QDialog {
    Q_OBJECT
  public:
    // Unloaded when it is closed.
    FormDialog(std::string_view caption, int clientWidth, int clientHeight, QWidget* owner);
    template <class Id>
    FormDialog(const forms::FormDescription<Id>& form, QWidget* owner)
        : FormDialog(form.caption, form.clientWidth, form.clientHeight, owner) {}

    void setCancelButton(QAbstractButton* button) { cancel_ = button; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPointer<QAbstractButton> cancel_;
};

}  // namespace obrisk
