// The multi-line command line box. It reads back every character as it holds it, as the
// classic text box did: a line break as CR LF, a no-break space or a line separator as itself.
#pragma once

#include <QAccessible>
#include <QPlainTextEdit>

#include <optional>
#include <string>
#include <string_view>

namespace obrisk {

// While it holds part back, a screen reader that comes reads the box whole: Qt's own interface
// reads the box as it stands.
class CommandLineBox : public QPlainTextEdit, private QAccessible::ActivationObserver {
    Q_OBJECT
  public:
    explicit CommandLineBox(QWidget* parent = nullptr);
    ~CommandLineBox() override;

    // The whole line. One of more than kShown characters of plain ASCII is laid out only as far
    // as the box shows it until the box is first used: a stored directory of 300,000 characters
    // would otherwise cost the start a layout of the whole line.
    void setLine(const QString& line);
    // The same from UTF-8: a long plain line is kept as its bytes, and only what the box lays out
    // is converted, as a 600,000-character line would be twice over.
    void setLine(std::string_view utf8);
    QString text() const;
    // The bytes of the line held back, which are its characters; null when none is.
    const std::string* heldBytes() const { return held_ ? &*held_ : nullptr; }
    // Whether part of the line is held back, not yet laid out.
    bool holdsBack() const { return held_.has_value(); }
    // The whole line put in, before anything that could use or show more of it.
    void release();

    // Many times the box's width even in the narrowest font, so that the scroll bar's thumb
    // stays at its least length, as with the whole line.
    static constexpr qsizetype kShown = 4096;

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void accessibilityActiveChanged(bool active) override;
    void hold(std::string bytes);
    std::optional<std::string> held_;  // plain ASCII
    bool settingLine_ = false;
};

}  // namespace obrisk
