// The multi-line command line box. It reads back every character as it holds it, as the
// classic text box did: a line break as CR LF, a no-break space or a line separator as itself.
#pragma once

#include <QPlainTextEdit>

namespace obrisk {

class CommandLineBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit CommandLineBox(QWidget* parent = nullptr);

    QString text() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace obrisk
