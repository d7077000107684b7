#include "windows/qt/form_widgets.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <utility>

#include "windows/qt/caption_button.h"
#include "windows/qt/caption_fit.h"
#include "windows/qt/classic_frame.h"
#include "windows/qt/command_line_box.h"
#include "windows/qt/message_box.h"
#include "windows/qt/one_line_paste.h"
#include "windows/qt/option_combo_box.h"
#include "windows/qt/text_box.h"
#include "windows/qt/twips.h"
#include "windows/qt/wrap_check_box.h"

namespace obrisk {
namespace {

using forms::ControlKind;

// Twips are measured from the client area, also for a control that lies within a frame.
void placeOn(QWidget* client, QWidget* w, const forms::TwipsRect& at) {
    QRect r = fromTwips(at);
    r.moveTopLeft(w->parentWidget()->mapFrom(client, r.topLeft()));
    w->setGeometry(r);
}

Qt::CheckState checkStateOf(CheckValue value) {
    if (value == kChecked) return Qt::Checked;
    if (value == kGrayed) return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

QStringList itemsOf(std::span<const std::string_view> items) {
    QStringList list;
    for (const std::string_view item : items) list << toQt(item);
    return list;
}

template <class Id>
bool hasDefaultButton(const forms::FormDescription<Id>& form) {
    return std::ranges::any_of(
        form.controls, [](const forms::ControlDescription<Id>& c) { return c.defaultButton; });
}

template <class Id>
bool labelsAFrame(const forms::FormDescription<Id>& form, Id id) {
    return std::ranges::any_of(form.controls, [id](const forms::ControlDescription<Id>& c) {
        return c.kind == ControlKind::Frame && c.labelledBy == id;
    });
}

QWidget* line(QWidget* parent, const forms::TwipsRect& at) {
    auto* l = new QFrame(parent);
    const bool across = at.height == 0;
    l->setFrameShape(across ? QFrame::HLine : QFrame::VLine);
    l->setFrameShadow(QFrame::Plain);
    // Both end points are drawn.
    const int left = px(at.left), top = px(at.top);
    l->setGeometry(left, top, across ? px(at.left + at.width) - left + 1 : 1,
                   across ? 1 : px(at.top + at.height) - top + 1);
    return l;
}

}  // namespace

template <class Id>
FormWidgets<Id>::FormWidgets(const forms::FormDescription<Id>& form, QWidget* client,
                             QMenuBar* menus)
    : form_(form), objects_(form.controls.size(), nullptr) {
    // In the order of the description, so that each frame stands before what lies within it
    // and a control stacks over one it overlaps that comes earlier.
    for (const auto& described : form.controls) {
        objects_[static_cast<std::size_t>(described.id)] = make(described, client, menus);
    }
    labelControls();
    orderTabs();
}

template <class Id>
std::optional<Id> FormWidgets<Id>::idOf(const QObject* object) const {
    const auto at = std::ranges::find(objects_, object);
    if (at == objects_.end() || !object) return std::nullopt;
    return static_cast<Id>(at - objects_.begin());
}

template <class Id>
QAbstractButton* FormWidgets<Id>::cancelButton() const {
    for (const auto& described : form_.controls) {
        if (described.cancelButton) return as<QAbstractButton>(described.id);
    }
    return nullptr;
}

template <class Id>
QWidget* FormWidgets<Id>::parentOf(const forms::ControlDescription<Id>& described,
                                   QWidget* client) const {
    // A control is a child of the frame it lies within, so that it is drawn on top of it and a
    // screen reader finds it there, labelled by the frame.
    if (!described.within) return client;
    auto* frame = qobject_cast<QWidget*>(object(*described.within));
    return frame ? frame : client;
}

template <class Id>
QObject* FormWidgets<Id>::make(const forms::ControlDescription<Id>& described, QWidget* client,
                               QMenuBar* menus) {
    const QString caption = toQt(described.caption);
    if (described.kind == ControlKind::Menu) return menus ? menus->addMenu(caption) : nullptr;
    if (described.kind == ControlKind::MenuEntry) {
        auto* menu = described.within ? qobject_cast<QMenu*>(object(*described.within)) : nullptr;
        if (!menu) return nullptr;
        if (forms::isSeparator(described)) return menu->addSeparator();
        QAction* entry = menu->addAction(caption);
        entry->setCheckable(described.checkable);
        return entry;
    }
    QWidget* parent = parentOf(described, client);
    if (described.kind == ControlKind::Line) return line(parent, described.at);

    QWidget* w = nullptr;
    switch (described.kind) {
        case ControlKind::PushButton: {
            auto* b = new CaptionButton(caption, parent);
            // Without a default button Enter and Escape act on the focused control; with one,
            // a focused button stands in for it, so Enter clicks the button it is on.
            b->setAutoDefault(hasDefaultButton(form_));
            b->setDefault(described.defaultButton);
            w = b;
            break;
        }
        case ControlKind::CheckBox: {
            auto* box = new WrapCheckBox(caption, parent);
            box->setCheckState(checkStateOf(described.check));
            box->setCoversFrameEdge(labelsAFrame(form_, described.id));
            w = box;
            break;
        }
        case ControlKind::Frame:
            // Qt lets a frame label the controls within it only when it has a title; a blank
            // one draws as none.
            w = new ClassicFrame(caption.isEmpty() ? QStringLiteral(" ") : caption, parent);
            break;
        case ControlKind::ComboBox: {
            auto* c = new OptionComboBox(parent);
            c->setMaxVisibleItems(8);
            c->addItems(itemsOf(described.items));
            c->setText(caption);
            w = c;
            break;
        }
        case ControlKind::TextBox: {
            auto* field = new TextBox(caption, parent);
            // Qt counts UTF-16 units: a character beyond the first plane takes two, so the box
            // never takes more than the description allows.
            if (described.maxLength > 0) field->setMaxLength(described.maxLength);
            KeepPastesToOneLine(field);
            w = field;
            break;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setSortingEnabled(false);
            list->setHorizontalScrollBarPolicy(described.horizontalScroll ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
            list->addItems(itemsOf(described.items));
            w = list;
            break;
        }
        case ControlKind::MultiLineTextBox: {
            auto* box = new CommandLineBox(parent);
            box->setPlainText(caption);
            w = box;
            break;
        }
        default: {
            auto* label = new FittedLabel(caption, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
    }
    placeOn(client, w, described.at);
    if (!described.accessibleName.empty()) w->setAccessibleName(toQt(described.accessibleName));
    if (described.textColour) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText,
                   QColor(described.textColour->red, described.textColour->green,
                          described.textColour->blue));
        w->setPalette(p);
    }
    if (described.cursor == forms::Cursor::Crosshair) w->setCursor(Qt::CrossCursor);
    if (!described.visible) w->hide();
    return w;
}

template <class Id>
void FormWidgets<Id>::labelControls() {
    // A frame labels what lies within it already; a label names its control as its buddy.
    for (const auto& described : form_.controls) {
        if (!described.labelledBy) continue;
        auto* label = as<QLabel>(*described.labelledBy);
        auto* control = qobject_cast<QWidget*>(object(described.id));
        if (label && control) label->setBuddy(control);
    }
}

template <class Id>
void FormWidgets<Id>::orderTabs() {
    std::vector<std::pair<int, QWidget*>> order;
    for (const auto& described : form_.controls) {
        if (!forms::takesFocus(described.kind) || described.tabIndex < 0) continue;
        if (auto* w = qobject_cast<QWidget*>(object(described.id)))
            order.emplace_back(described.tabIndex, w);
    }
    std::ranges::sort(order, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
    }
}

template class FormWidgets<forms::Form1Control>;
template class FormWidgets<forms::Form2Control>;
template class FormWidgets<forms::SaveSetupControl>;
template class FormWidgets<forms::SetupsControl>;
template class FormWidgets<forms::InstalledMapsControl>;
template class FormWidgets<forms::FindControl>;

}  // namespace obrisk
