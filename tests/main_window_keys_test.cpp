// The main window and the map manager under the keyboard: the arrow keys in the option boxes,
// Enter on the buttons, when LostFocus is raised, and the command line as "LAUNCH!" reads it.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QWheelEvent>

#include "window_fixture.h"

namespace obrisk {
namespace {

using test::WindowTest;

struct ArrowCase {
    const char* name;
    OptionComboBox* Form1::*box;
    const char* typed;  // nullptr: the text the window starts with
    Qt::Key key;
    const char* expected;
    int clicks;
    bool byWheel = false;  // the mouse wheel turned the way of the key instead
};

// One notch of the wheel over the box, towards the user for Down.
void turnWheel(QWidget* box, Qt::Key key) {
    const QPoint at(box->width() / 2, box->height() / 2);
    const QPoint notch(0, key == Qt::Key_Down ? -120 : 120);
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), notch, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
}

TEST_F(WindowTest, ArrowsMoveFromTheItemTheTextStandsOn) {
    const ArrowCase cases[] = {
        {"down from a text not in the list", &Form1::cmbTimeL, nullptr, Qt::Key_Down, "10", 1},
        {"up from none does nothing", &Form1::cmbFragL, nullptr, Qt::Key_Up, "0", 0},
        {"up from the start text", &Form1::cmbBotSkill, nullptr, Qt::Key_Up, "0", 1},
        {"down from the start text", &Form1::cmbBotSkill, nullptr, Qt::Key_Down, "2", 1},
        {"up from the first item does nothing", &Form1::cmbBotNum, nullptr, Qt::Key_Up, "0", 0},
        {"down from a typed item", &Form1::cmbBotNum, "7", Qt::Key_Down, "8", 1},
        {"down from a typed text not in the list", &Form1::cmbBotNum, "x", Qt::Key_Down, "0", 1},
        {"down from the last item does nothing", &Form1::cmbBotSkill, "3", Qt::Key_Down, "3", 0},
        {"down from the map at start", &Form1::cmbMap, nullptr, Qt::Key_Down, "base2", 1},
        {"wheel down from a text not in the list", &Form1::cmbTimeL, nullptr, Qt::Key_Down, "10", 1,
         true},
        {"wheel up from none does nothing", &Form1::cmbFragL, nullptr, Qt::Key_Up, "0", 0, true},
        {"wheel up from the start text", &Form1::cmbBotSkill, nullptr, Qt::Key_Up, "0", 1, true},
        {"wheel down from a typed item", &Form1::cmbBotNum, "7", Qt::Key_Down, "8", 1, true},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form1& f = open();
        OptionComboBox* box = f.*(c.box);
        if (c.typed) {
            box->lineEdit()->selectAll();
            type(box, c.typed);
        }
        box->setFocus();
        QSignalSpy clicks(box, &OptionComboBox::picked);
        if (c.byWheel) {
            turnWheel(box, c.key);
        } else {
            QTest::keyClick(box, c.key);
        }
        EXPECT_EQ(box->currentText(), c.expected);
        EXPECT_EQ(clicks.count(), c.clicks);
        form.reset();
    }
}

TEST_F(WindowTest, ThePositionFollowsTheTeamplayResetAndKeepsAPickedDuplicate) {
    (void)store.WriteSetting("Obrisk2", "MapList", "List1", "power1");
    Form1& f = open();
    f.cmbBotNum->setFocus();
    for (int i = 0; i < 5; ++i) QTest::keyClick(f.cmbBotNum, Qt::Key_Down);
    EXPECT_EQ(f.cmbBotNum->currentText(), "5");
    QTest::keyClick(f.chkTeamPlay, Qt::Key_Space);
    click(f.chkTeamPlay, Qt::RightButton);  // the reset sets "0" by program
    ASSERT_EQ(f.cmbBotNum->currentText(), "0");
    f.cmbBotNum->setFocus();
    QTest::keyClick(f.cmbBotNum, Qt::Key_Down);
    EXPECT_EQ(f.cmbBotNum->currentText(), "1");
    EXPECT_NE(line().find(" +set bot_num 1 "), std::string::npos);

    // The user's "power1" is the second of that name; picked, it stays the second.
    ASSERT_EQ(f.cmbMap->count(), 56);
    f.cmbMap->setFocus();
    for (int i = 0; i < 55; ++i) QTest::keyClick(f.cmbMap, Qt::Key_Down);
    EXPECT_EQ(f.cmbMap->currentText(), "power1");
    EXPECT_EQ(f.cmbMap->position(), 55);
    QTest::keyClick(f.cmbMap, Qt::Key_Up);
    EXPECT_EQ(f.cmbMap->currentText(), f.cmbMap->itemText(54));
}

TEST_F(WindowTest, EnterClicksTheFocusedButtonAndStartsNothingElsewhere) {
    Form1& f = open();
    f.chkClose->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{f.txtPath, f.cmbMap, f.cmbTimeL, f.txtComLine,
                                                      f.chkClose}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_TRUE(system.calls.empty());
    EXPECT_EQ(f.mapManager(), nullptr);

    const struct {
        QPushButton* button;
        Qt::Key key;
        const char* call;
    } presses[] = {
        {f.Command3, Qt::Key_Return, "start 3 notepad.exe c:\\quake2\\obrisk\\readme.txt"},
        {f.Command4, Qt::Key_Enter, "start 3 notepad.exe c:\\quake2\\obrisk\\bots.cfg"},
        {f.Command5, Qt::Key_Return, "start 3 notepad.exe c:\\quake2\\obrisk\\maps.txt"},
        {f.Command1, Qt::Key_Enter, "drive c:\\"},
    };
    for (const auto& p : presses) {
        p.button->setFocus();
        QTest::keyClick(p.button, p.key,
                        p.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_NE(std::find(system.calls.begin(), system.calls.end(), p.call), system.calls.end())
            << p.call;
    }
    f.txtPath->setText("d:\\q2\\");
    f.cmdSet->setFocus();
    QTest::keyClick(f.cmdSet, Qt::Key_Return);
    EXPECT_EQ(line().substr(0, 16), "d:\\q2\\quake2.exe");

    f.Command2->setFocus();
    QTest::keyClick(f.Command2, Qt::Key_Return);
    ASSERT_NE(f.mapManager(), nullptr);
    Form2& m = *f.mapManager();
    type(m.txtNewMap, "mymap");
    QTest::keyClick(m.txtNewMap, Qt::Key_Return);
    type(m.Map2Remove, "mymap");
    QTest::keyClick(m.Map2Remove, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(messages.empty());
    m.cmdAddMap->setFocus();
    QTest::keyClick(m.cmdAddMap, Qt::Key_Return);
    m.Command1->setFocus();
    QTest::keyClick(m.Command1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "mymap has been added  to the Map drop down list1 is what n is",
                            "mymap will be removed on restart"}));
}

// A map typed into its box enters the command line only at its LostFocus.
class LostFocusTest : public WindowTest {
  protected:
    void typeMap() {
        form->cmbMap->lineEdit()->selectAll();
        type(form->cmbMap, "typed");
        ASSERT_TRUE(line().ends_with(" +map base1"));
    }
    bool raised() const { return line().ends_with(" +map typed"); }
    static void activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_F(LostFocusTest, RaisedWhenTheFocusMovesToAnotherControlOfTheWindow) {
    open();
    typeMap();
    QTest::keyClick(form->cmbMap, Qt::Key_Tab);
    EXPECT_TRUE(raised());
}

TEST_F(LostFocusTest, RaisedWhenTheFocusMovesIntoTheMapManagerAndNotOnItsWayBack) {
    open();
    Form2& m = mapManager();
    activate(form.get());
    typeMap();
    activate(&m);
    EXPECT_TRUE(raised());

    form->cmbMap->lineEdit()->selectAll();
    activate(form.get());
    form->cmbMap->setFocus();
    type(form->cmbMap, "again");
    m.close();  // the focus comes back to the map box: nothing
    QApplication::processEvents();
    EXPECT_TRUE(line().ends_with(" +map typed")) << line();
}

TEST_F(LostFocusTest, NotRaisedForAMessageBoxAMenuAnotherProgramOrClosing) {
    open();
    mapManager();  // open, so that closing the main window may hand it the focus
    activate(form.get());
    typeMap();

    QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Ok, form.get());
    box.show();
    activate(&box);
    box.close();
    activate(form.get());
    EXPECT_TRUE(form->cmbMap->hasFocus());
    EXPECT_FALSE(raised()) << "message box";

    QTest::keyClick(form->cmbMap, Qt::Key_F, Qt::AltModifier);  // opens "&File"
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(raised()) << "menu";

    QWidget other;  // a window of another program, as far as the launcher can tell
    other.show();
    activate(&other);
    activate(form.get());
    EXPECT_FALSE(raised()) << "other program";

    form->close();
    QApplication::processEvents();
    EXPECT_FALSE(raised()) << "closing";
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
    f.chkClose->setChecked(false);
    f.txtComLine->selectAll();
    f.txtComLine->setFocus();
    typeAnyText(f.txtComLine, QString::fromUtf16(u"run +map a\u00A0b\u2028c"));
    QTest::keyClick(f.txtComLine, Qt::Key_Return);
    QTest::keyClicks(f.txtComLine, "d");
    QTest::keyClick(f.txtComLine, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(f.txtComLine, "e");
    const std::string expected = "run +map a\u00A0b\u2028c\r\nd\r\ne";
    EXPECT_EQ(line(), expected);
    f.Command1->setFocus();
    QTest::keyClick(f.Command1, Qt::Key_Space);
    ASSERT_EQ(system.calls.size(), 3u);
    EXPECT_EQ(system.calls[2], "start 3 " + expected);
}

TEST_F(WindowTest, APastedLineBreakEndsThePasteInOneLineBoxes) {
    Form1& f = open();
    QGuiApplication::clipboard()->setText("q2dm3\n+map evil");
    f.cmbMap->lineEdit()->selectAll();
    f.cmbMap->lineEdit()->paste();
    EXPECT_EQ(f.cmbMap->currentText(), "q2dm3");
    EXPECT_EQ(f.cmbMap->position(), f.cmbMap->findText("q2dm3"));  // the list follows it

    QGuiApplication::clipboard()->setText("/games/q2/\r\nrest");
    f.txtPath->selectAll();
    f.txtPath->paste();
    EXPECT_EQ(f.txtPath->text(), "/games/q2/");
    click(f.cmdSet);
    EXPECT_TRUE(line().starts_with("/games/q2/quake2.exe +set basedir /games/q2/ ")) << line();
}

}  // namespace
}  // namespace obrisk
