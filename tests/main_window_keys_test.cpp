// What only the Linux edition's controls meet: the mouse wheel over an option box, and text
// that only an input method types.
#include <QSignalSpy>
#include <QWheelEvent>

#include "support/window_fixture.h"

namespace obrisk {
namespace {

using test::WindowTest;

using C = forms::Form1Control;

struct WheelCase {
    const char* name;
    C box;
    const char* typed;  // nullptr: the text the window starts with
    Qt::Key key;        // the arrow key the wheel's turn stands for
    const char* expected;
    int clicks;
};

// One notch of the wheel over the box, towards the user for Down.
void turnWheel(QWidget* box, Qt::Key key) {
    const QPoint at(box->width() / 2, box->height() / 2);
    const QPoint notch(0, key == Qt::Key_Down ? -120 : 120);
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), notch, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
}

TEST_F(WindowTest, TheWheelStepsAsTheArrowKeysDoAndPicksOnlyWhenItMoves) {
    const WheelCase cases[] = {
        {"down from a text not in the list", C::cmbTimeL, nullptr, Qt::Key_Down, "10", 1},
        {"up from none does nothing", C::cmbFragL, nullptr, Qt::Key_Up, "0", 0},
        {"up from the start text", C::cmbBotSkill, nullptr, Qt::Key_Up, "0", 1},
        {"down from a typed item", C::cmbBotNum, "7", Qt::Key_Down, "8", 1},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form1& f = open();
        OptionComboBox* box = f.control<OptionComboBox>(c.box);
        if (c.typed) {
            box->lineEdit()->selectAll();
            type(box, c.typed);
        }
        box->setFocus();
        QSignalSpy clicks(box, &OptionComboBox::picked);
        turnWheel(box, c.key);
        EXPECT_EQ(box->currentText(), c.expected);
        EXPECT_EQ(clicks.count(), c.clicks);
        form.reset();
    }
}

// Key presses carrying any character, as an input method gives them; QTest knows only ASCII.
void typeAnyText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

TEST_F(WindowTest, LaunchReadsTheCommandLineAsItHoldsIt) {
    Form1& f = open();
    f.control<WrapCheckBox>(C::chkClose)->setChecked(false);
    f.control<CommandLineBox>(C::txtComLine)->selectAll();
    f.control<CommandLineBox>(C::txtComLine)->setFocus();
    typeAnyText(f.control<CommandLineBox>(C::txtComLine),
                QString::fromUtf16(u"run +map a\u00A0b\u2028c"));
    QTest::keyClick(f.control<CommandLineBox>(C::txtComLine), Qt::Key_Return);
    QTest::keyClicks(f.control<CommandLineBox>(C::txtComLine), "d");
    QTest::keyClick(f.control<CommandLineBox>(C::txtComLine), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(f.control<CommandLineBox>(C::txtComLine), "e");
    const std::string expected = "run +map a\u00A0b\u2028c\r\nd\r\ne";
    EXPECT_EQ(line(), expected);
    f.control<QPushButton>(C::Command1)->setFocus();
    QTest::keyClick(f.control<QPushButton>(C::Command1), Qt::Key_Space);
    ASSERT_EQ(system.calls.size(), 3u);
    EXPECT_EQ(system.calls[2], "start 3 " + expected);
}

}  // namespace
}  // namespace obrisk
