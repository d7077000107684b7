#include "windows/qt/qt_form_host.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "windows/qt/command_line_box.h"
#include "windows/qt/option_combo_box.h"
#include "windows/qt/text_box.h"

namespace obrisk {
namespace {

QString shownText(const QObject* o) {
    if (const auto* c = qobject_cast<const QComboBox*>(o)) return c->currentText();
    if (const auto* t = qobject_cast<const TextBox*>(o)) return t->whole();
    if (const auto* e = qobject_cast<const QLineEdit*>(o)) return e->text();
    if (const auto* b = qobject_cast<const CommandLineBox*>(o)) return b->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (const auto* f = qobject_cast<const QGroupBox*>(o)) return f->title();
    if (const auto* a = qobject_cast<const QAction*>(o)) return a->text();
    return {};
}

constexpr qsizetype kLong = 4096;

bool plainAscii(std::string_view s) {
    unsigned char any = 0;
    for (const char c : s) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

}  // namespace

template <class Id, class Base>
std::string QtFormHost<Id, Base>::text(Id id) const {
    if (const auto* b = qobject_cast<const CommandLineBox*>(widgets_.object(id))) {
        if (const std::string* held = b->heldBytes()) return *held;
    }
    const QString shown = shownText(widgets_.object(id));
    if (shown.size() < kLong) return shown.toStdString();
    const auto it = read_.find(id);
    if (it != read_.end() && it->second.shown == shown) return it->second.text;
    std::string text = shown.toStdString();
    read_.insert_or_assign(id, Read{shown, text});
    return text;
}

template <class Id, class Base>
bool QtFormHost<Id, Base>::holdsExactly(Id id, std::string_view given) const {
    if (const auto* b = qobject_cast<const CommandLineBox*>(widgets_.object(id))) {
        if (const std::string* held = b->heldBytes()) return *held == given;
    }
    return text(id) == given;
}

template <class Id, class Base>
CheckValue QtFormHost<Id, Base>::checkValue(Id id) const {
    if (const auto* entry = widgets_.template as<QAction>(id)) {
        return entry->isChecked() ? kChecked : kUnchecked;
    }
    const auto* box = widgets_.template as<QCheckBox>(id);
    if (!box) return kUnchecked;
    switch (box->checkState()) {
        case Qt::Checked:
            return kChecked;
        case Qt::PartiallyChecked:
            return kGrayed;
        case Qt::Unchecked:
            break;
    }
    return kUnchecked;
}

template <class Id, class Base>
void QtFormHost<Id, Base>::setText(Id id, std::string_view text) {
    // None of these setters raises the Qt signals the events are forwarded from.
    QObject* o = widgets_.object(id);
    if (auto* b = qobject_cast<TextBox*>(o)) {
        // A box keeps at most its maximum length of UTF-16 units, each from at most three
        // bytes: converted that far, and a sequence beyond, the text gives the same units.
        const std::size_t far = 3 * static_cast<std::size_t>(b->maxLength()) + 4;
        b->setWhole(toQt(text.substr(0, far)));
        return;
    }
    if (auto* b = qobject_cast<CommandLineBox*>(o)) {
        b->setLine(text);
        return;
    }
    const QString t = toQt(text);
    if (auto* c = qobject_cast<OptionComboBox*>(o)) c->setText(t);
    if (auto* e = qobject_cast<QLineEdit*>(o)) e->setText(t);
    if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(t);
    if (auto* l = qobject_cast<QLabel*>(o)) l->setText(t);
    if (auto* f = qobject_cast<QGroupBox*>(o)) f->setTitle(t);
    // A long text that the control holds as given reads back as given: ASCII converts both ways
    // unchanged, so the read after the write need not convert it back.
    if (t.size() >= kLong && plainAscii(text)) {
        const QString shown = shownText(o);
        if (shown.constData() == t.constData() && shown.size() == t.size()) {
            read_.insert_or_assign(id, Read{shown, std::string(text)});
        }
    }
}

template <class Id, class Base>
void QtFormHost<Id, Base>::setCheckValue(Id id, CheckValue value) {
    // Neither raises the clicked or triggered signals the Click is forwarded from.
    if (auto* entry = widgets_.template as<QAction>(id)) entry->setChecked(isSet(value));
    if (auto* box = widgets_.template as<QCheckBox>(id)) {
        box->setCheckState(value == kGrayed ? Qt::PartiallyChecked
                           : isSet(value)   ? Qt::Checked
                                            : Qt::Unchecked);
    }
}

template <class Id, class Base>
void QtFormHost<Id, Base>::setVisible(Id id, bool visible) {
    if (auto* w = widgets_.template as<QWidget>(id)) w->setVisible(visible);
    if (auto* a = widgets_.template as<QAction>(id)) a->setVisible(visible);
}

template <class Id, class Base>
void QtFormHost<Id, Base>::setEnabled(Id id, bool enabled) {
    if (auto* w = widgets_.template as<QWidget>(id)) w->setEnabled(enabled);
    if (auto* a = widgets_.template as<QAction>(id)) a->setEnabled(enabled);
}

template <class Id, class Base>
void QtFormHost<Id, Base>::appendItem(Id id, std::string_view item) {
    if (auto* c = widgets_.template as<OptionComboBox>(id)) c->appendItem(toQt(item));
    if (auto* l = widgets_.template as<QListWidget>(id)) l->addItem(toQt(item));
}

template <class Id, class Base>
void QtFormHost<Id, Base>::setFocus(Id id) {
    if (auto* w = widgets_.template as<QWidget>(id)) w->setFocus();
}

template <class Id, class Base>
void QtFormHost<Id, Base>::showMessage(std::string_view text) {
    showMessage_(window_, toQt(text));
}

template <class Id, class Base>
void QtFormHost<Id, Base>::showMessageLater(std::string text) {
    // Queued on the window, so that it is dropped if the window goes first.
    QMetaObject::invokeMethod(
        window_,
        [window = QPointer<QWidget>(window_), show = showMessage_, text = toQt(text)] {
            if (window) show(window, text);
        },
        Qt::QueuedConnection);
}

template class QtFormHost<forms::Form1Control, forms::Form1Host>;
template class QtFormHost<forms::Form2Control, forms::Form2Host>;
template class QtFormHost<forms::SaveSetupControl, forms::SaveSetupHost>;
template class QtFormHost<forms::SetupsControl, forms::SetupsHost>;
template class QtFormHost<forms::InstalledMapsControl, forms::InstalledMapsHost>;
template class QtFormHost<forms::FindControl, forms::FindHost>;

}  // namespace obrisk
