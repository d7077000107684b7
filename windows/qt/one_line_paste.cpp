#include "windows/qt/one_line_paste.h"

#include <QLineEdit>

#include "windows/forms/one_line_rule.h"

namespace obrisk {

void KeepPastesToOneLine(QLineEdit* field, std::function<void()> kept) {
    // Connected before the events are forwarded, so the procedures see only what is kept.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, kept](const QString& text) {
        const QByteArray all = text.toUtf8();
        const QByteArray upToCursor = text.left(field->cursorPosition()).toUtf8();
        const auto cut = forms::CutAtPastedLineBreak(
            std::string_view(all.constData(), static_cast<std::size_t>(all.size())),
            static_cast<std::size_t>(upToCursor.size()));
        if (!cut) return;
        field->setText(
            QString::fromUtf8(cut->text.data(), static_cast<qsizetype>(cut->text.size())));
        field->setCursorPosition(static_cast<int>(
            QString::fromUtf8(cut->text.data(), static_cast<qsizetype>(cut->cursor)).size()));
        if (kept) kept();
    });
}

}  // namespace obrisk
