// The one-line text box. A text of many thousand characters of plain ASCII is laid out only from
// a little before the part the box shows (its end, where the cursor stands) until the box is
// first used: a stored directory of 300,000 characters would otherwise be laid out and shaped
// whole at every start, and again at every paint.
#pragma once

#include <QAccessible>
#include <QLineEdit>

#include <future>

namespace obrisk {

// While it holds part back, a screen reader that comes reads the box whole: Qt's own interface
// reads the box as it stands.
class TextBox : public QLineEdit, private QAccessible::ActivationObserver {
    Q_OBJECT
  public:
    explicit TextBox(const QString& text, QWidget* parent = nullptr);
    ~TextBox() override;

    // The text, cut at the box's maximum length as setText() cuts it, and what it reads back.
    void setWhole(const QString& text);
    QString whole() const;
    // Whether the start of the text is held back, not yet laid out.
    bool holdsBack() const { return !held_.isNull(); }
    // The whole text put in, before anything that could use or show more of it.
    void release();

    static constexpr qsizetype kHeldFrom = 4096;
    // Kept at the least: far wider than the box in any font.
    static constexpr qsizetype kKept = 512;

  protected:
    bool event(QEvent* event) override;

  private:
    void accessibilityActiveChanged(bool active) override;
    // The cut found, put in before the box is first drawn.
    void settle();
    void putBack();
    QString held_;
    std::future<qsizetype> cut_;
    bool settingText_ = false;
};

}  // namespace obrisk
