#include "windows/qt/command_line_box.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTextDocument>

#include <utility>

#include "windows/qt/only_looks.h"

namespace obrisk {
namespace {

// One test a character that the compiler can make many at once: 600,000 characters at start.
bool plainAscii(const QString& s) {
    bool other = false;
    for (const QChar c : s) other |= static_cast<char16_t>(c.unicode() - u' ') > u'~' - u' ';
    return !other;
}

bool plainAscii(std::string_view s) {
    bool other = false;
    for (const char c : s) other |= static_cast<unsigned char>(c - ' ') > '~' - ' ';
    return !other;
}

}  // namespace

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
    // A text put in another way replaces what was held.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!settingLine_) held_.reset();
    });
    QAccessible::installActivationObserver(this);
}

CommandLineBox::~CommandLineBox() {
    QAccessible::removeActivationObserver(this);
}

void CommandLineBox::accessibilityActiveChanged(bool active) {
    if (active) release();
}

void CommandLineBox::setLine(const QString& line) {
    // A screen reader reads the box as it stands; one about is told the whole line.
    if (line.size() > kShown && !QAccessible::isActive() && plainAscii(line)) {
        hold(line.toLatin1().toStdString());
        return;
    }
    held_.reset();
    settingLine_ = true;
    setPlainText(line);
    settingLine_ = false;
}

void CommandLineBox::setLine(std::string_view utf8) {
    if (utf8.size() > static_cast<std::size_t>(kShown) && !QAccessible::isActive() &&
        plainAscii(utf8)) {
        hold(std::string(utf8));
        return;
    }
    setLine(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void CommandLineBox::hold(std::string bytes) {
    settingLine_ = true;
    setPlainText(QString::fromLatin1(bytes.data(), kShown));
    held_ = std::move(bytes);
    settingLine_ = false;
}

void CommandLineBox::release() {
    if (!held_) return;
    const QString whole = QString::fromLatin1(held_->data(), static_cast<qsizetype>(held_->size()));
    held_.reset();
    settingLine_ = true;
    setPlainText(whole);
    settingLine_ = false;
}

QString CommandLineBox::text() const {
    if (held_) return QString::fromLatin1(held_->data(), static_cast<qsizetype>(held_->size()));
    // toPlainText() would turn U+00A0 into a space and U+2028 into a line feed.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return raw;
}

bool CommandLineBox::event(QEvent* event) {
    if (!OnlyLooks(event->type())) release();
    return QPlainTextEdit::event(event);
}

bool CommandLineBox::viewportEvent(QEvent* event) {
    if (!OnlyLooks(event->type())) release();
    return QPlainTextEdit::viewportEvent(event);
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
