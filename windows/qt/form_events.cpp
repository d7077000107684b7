#include "windows/qt/form_events.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

#include "windows/qt/option_combo_box.h"

namespace obrisk {
namespace {

// The control, a part of it such as a combo box's text field, or a combo box's open list.
bool within(const QWidget* control, const QWidget* w) {
    if (!control || !w) return false;
    if (w == control || control->isAncestorOf(w)) return true;
    const auto* combo = qobject_cast<const QComboBox*>(control);
    const QWidget* list = combo ? combo->view() : nullptr;
    return list && (w == list || list->isAncestorOf(w) || list->window() == w);
}

}  // namespace

template <class Id>
FormEvents<Id>::FormEvents(const FormWidgets<Id>& widgets, Raise raise,
                           WhereFocusWent whereFocusWent)
    : widgets_(widgets), raise_(std::move(raise)), whereFocusWent_(std::move(whereFocusWent)) {
    bool watchesFocus = false;
    for (const auto& described : widgets.form().controls) {
        forward(described);
        watchesFocus = watchesFocus || (described.events & forms::LostFocus);
    }
    if (watchesFocus) connect(qApp, &QApplication::focusChanged, this, &FormEvents::focusChanged);
}

template <class Id>
void FormEvents<Id>::forward(const forms::ControlDescription<Id>& described) {
    const Id id = described.id;
    const auto raiser = [this, id](forms::Event e) {
        return [this, id, e] {
            if (!stopped_) raise_(id, e);
        };
    };
    QObject* o = widgets_.object(id);
    if (described.events & forms::Click) {
        if (auto* c = qobject_cast<OptionComboBox*>(o)) {
            connect(c, &OptionComboBox::picked, this, raiser(forms::Click));
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            connect(b, &QAbstractButton::clicked, this, raiser(forms::Click));
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            connect(a, &QAction::triggered, this, [a, click = raiser(forms::Click)] {
                // Qt toggles a checkable entry itself; the procedure sets its check mark.
                if (a->isCheckable()) a->setChecked(!a->isChecked());
                click();
            });
        }
    }
    if (described.events & forms::Change) {
        if (auto* c = qobject_cast<QComboBox*>(o); c && c->lineEdit()) {
            connect(c->lineEdit(), &QLineEdit::textEdited, this, raiser(forms::Change));
        }
    }
    if (described.events & forms::MouseUp) o->installEventFilter(this);
}

template <class Id>
bool FormEvents<Id>::eventFilter(QObject* watched, QEvent* event) {
    // Qt hands the release to this filter before the box handles it, so a check value read in
    // MouseUp is the one from before the click toggles it, as with the classic toolkit, where
    // MouseUp comes before Click.
    if (event->type() == QEvent::MouseButtonRelease && !stopped_) {
        const auto id = widgets_.idOf(watched);
        if (id && (widgets_.description(*id).events & forms::MouseUp)) raise_(*id, forms::MouseUp);
    }
    return QObject::eventFilter(watched, event);
}

template <class Id>
void FormEvents<Id>::focusChanged(const QWidget* old, const QWidget* now) {
    if (stopped_) return;
    const forms::FocusWent went = whereFocusWent_(now);
    for (const auto& described : widgets_.form().controls) {
        if (!(described.events & forms::LostFocus)) continue;
        const auto* control = widgets_.template as<QWidget>(described.id);
        if (!within(control, old)) continue;
        if (forms::RaisesLostFocus(within(control, now) ? forms::FocusWent::SameControl : went)) {
            raise_(described.id, forms::LostFocus);
        }
    }
}

template <class Id>
void FormEvents<Id>::stop() {
    stopped_ = true;
}

template class FormEvents<forms::Form1Control>;
template class FormEvents<forms::Form2Control>;
template class FormEvents<forms::SaveSetupControl>;
template class FormEvents<forms::SetupsControl>;
template class FormEvents<forms::InstalledMapsControl>;
template class FormEvents<forms::FindControl>;

}  // namespace obrisk
