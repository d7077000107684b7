// Qt's signals and events turned into the events a window's description lists for each
// control, and handed to its procedures: a pick from a list or a button's activation is Click,
// typing into a combo box is Change, the focus going to another control of the launcher is
// LostFocus, a mouse button released over a box is MouseUp, before the box handles it.
#pragma once

#include <QObject>
#include <functional>

#include "windows/forms/focus_rule.h"
#include "windows/qt/form_widgets.h"

namespace obrisk {

template <class Id>
class FormEvents : public QObject {
  public:
    using Raise = std::function<void(Id, forms::Event)>;
    // Where the focus arriving at a widget (none: out of the launcher) went, as the window
    // tells it; whether that is a LostFocus is the forms' rule.
    using WhereFocusWent = std::function<forms::FocusWent(const QWidget*)>;

    FormEvents(const FormWidgets<Id>& widgets, Raise raise, WhereFocusWent whereFocusWent);
    // Nothing more reaches the procedures: for a window being taken down, whose controls going
    // away move the focus and finish edits.
    void stop();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void forward(const forms::ControlDescription<Id>& described);
    void focusChanged(const QWidget* old, const QWidget* now);

    const FormWidgets<Id>& widgets_;
    Raise raise_;
    WhereFocusWent whereFocusWent_;
    bool stopped_ = false;
};

extern template class FormEvents<forms::Form1Control>;
extern template class FormEvents<forms::Form2Control>;
extern template class FormEvents<forms::SaveSetupControl>;
extern template class FormEvents<forms::SetupsControl>;
extern template class FormEvents<forms::InstalledMapsControl>;
extern template class FormEvents<forms::FindControl>;

}  // namespace obrisk
