#include "windows/qt/command_line_box.h"

#include <QKeyEvent>
#include <QTextDocument>

namespace obrisk {

CommandLineBox::CommandLineBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // A line that names a long directory twice is laid out whole; text that needs no shaping
    // (the command line's is mostly ASCII) is laid out in half the time without it. Only this
    // attribute is set: the family and size still come from the window.
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    setFont(unshaped);
}

QString CommandLineBox::text() const {
    // toPlainText() would turn U+00A0 into a space and U+2028 into a line feed.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return raw;
}

void CommandLineBox::keyPressEvent(QKeyEvent* event) {
    // Shift+Enter would put in a line separator; every typed line break is one and the same.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        textCursor().insertBlock();
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace obrisk
