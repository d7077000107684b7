// The main window driven by real key and mouse events, offscreen.
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

#include "first_start.h"
#include "window_fixture.h"
#include "windows/qt/caption_button.h"

namespace obrisk {
namespace {

using test::WindowTest;

using test::kFirstLine;

TEST_F(WindowTest, FirstStartShowsTheDefaults) {
    Form1& f = open();
    EXPECT_EQ(f.windowTitle(), "Obrisk Launch 1.2 FINAL");
    EXPECT_EQ(f.txtPath->text(), "c:\\quake2\\");
    EXPECT_EQ(f.cmbMap->currentText(), "base1");
    EXPECT_EQ(f.cmbMap->count(), 55);
    EXPECT_EQ(f.cmbTimeL->currentText(), "0");
    EXPECT_EQ(f.cmbFragL->currentText(), "0");
    EXPECT_EQ(f.cmbTimeL->count(), 12);
    EXPECT_EQ(f.cmbBotNum->currentText(), "0");
    EXPECT_EQ(f.cmbBotNum->count(), 25);
    EXPECT_EQ(f.cmbBotSkill->currentText(), "1");
    EXPECT_TRUE(f.cmbBotSkill->isEnabled());
    EXPECT_EQ(f.Combo1->currentText(), "2");
    EXPECT_FALSE(f.chkTeamPlay->isChecked());
    EXPECT_FALSE(f.chkAutoSkill->isChecked());
    EXPECT_TRUE(f.chkClose->isChecked());
    EXPECT_EQ(f.dmflags.size(), 19u);
    for (const auto& [index, box] : f.dmflags) EXPECT_FALSE(box->isChecked()) << index;
    EXPECT_FALSE(f.lblCTF->isVisible());
    EXPECT_EQ(line(), kFirstLine);
    EXPECT_EQ(stored("Path", "pth"), "c:\\quake2\\");
    EXPECT_EQ(QApplication::focusWidget(), f.Command1);
    EXPECT_EQ(f.cmbMap->accessibleName(), "Map");
    EXPECT_EQ(f.txtPath->accessibleName(), "Quake II Directory");
}

TEST_F(WindowTest, TheWindowHasAFixedSizeAndNoMinimiseOrMaximise) {
    Form1& f = open();
    EXPECT_EQ(f.centralWidget()->size(), QSize(512, 487));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f.Command1->geometry(), QRect(8, 24, 17, 113));
    EXPECT_EQ(f.Command1->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(f.lblCTF->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(placeInClient(f.dmflags.at(72), f.centralWidget()), QRect(216, 392, 97, 33));
}

TEST_F(WindowTest, EveryCaptionShowsWhole) {
    Form1& f = open();
    for (auto* box : f.findChildren<WrapCheckBox*>()) {
        EXPECT_TRUE(box->captionFits()) << box->text().toStdString();
    }
    for (auto* button : f.findChildren<CaptionButton*>()) {
        EXPECT_TRUE(button->captionFits()) << button->text().toStdString();
    }
    for (auto* label : f.findChildren<QLabel*>()) {
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    }
    for (auto* frame : f.findChildren<QGroupBox*>()) {
        EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()) + 12, frame->width())
            << frame->title().toStdString();
    }
}

TEST_F(WindowTest, EveryComboBoxShowsItsTextAndListWhole) {
    Form1& f = open();
    for (OptionComboBox* c : f.findChildren<OptionComboBox*>()) {
        SCOPED_TRACE(c->accessibleName().toStdString());
        // Its text field holds two digits at the least, as the classic box of its size does;
        // QLineEdit keeps two pixels free on each side of its text.
        const QLineEdit* field = c->lineEdit();
        const QMargins margins = field->textMargins();
        const int room = field->width() - 4 - margins.left() - margins.right();
        EXPECT_GE(room, field->fontMetrics().horizontalAdvance("88"));
        // Every item of its list shows whole, however narrow the box.
        c->showPopup();
        QApplication::processEvents();
        const QAbstractItemView* list = c->view();
        for (int i = 0; i < c->count(); ++i) {
            const QModelIndex item = c->model()->index(i, c->modelColumn());
            const int shown = std::min(list->visualRect(item).width(), list->viewport()->width());
            EXPECT_GE(shown, list->sizeHintForIndex(item).width()) << c->itemText(i).toStdString();
        }
        c->hidePopup();
    }
}

TEST_F(WindowTest, EveryControlLiesInsideItsFrameBelowTheTopLine) {
    Form1& f = open();
    const struct {
        ClassicFrame* frame;
        std::vector<QWidget*> holds;
    } frames[] = {
        {f.Frame2, {f.cmbMap}},
        {f.Frame6, {f.cmbBotNum}},
        {f.Frame3, {f.cmbBotSkill}},
        {f.Frame5, {f.Frame7, f.chkTeamPlay, f.chkAutoSkill}},
        {f.Frame7, {f.Label2, f.Combo1}},
        {f.Frame9, {f.cmbTimeL}},
        {f.Frame10, {f.cmbFragL}},
        {f.Frame1, {f.txtPath, f.cmdSet}},
        {f.Frame4, {f.txtComLine}},
        {f.Frame8, {f.Frame11, f.dmflags.at(1), f.dmflags.at(512), f.dmflags.at(4)}},
        {f.Frame11, {f.dmflags.at(71), f.dmflags.at(72), f.dmflags.at(70)}},
    };
    for (const auto& [frame, holds] : frames) {
        SCOPED_TRACE(frame->title().toStdString());
        for (QWidget* control : holds) EXPECT_EQ(control->parentWidget(), frame);
        for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_LT(frame->topLine(), control->y()) << control->metaObject()->className();
            EXPECT_TRUE(frame->rect().contains(control->geometry()));
        }
        // The caption stands on the line, inside the frame's rectangle.
        const QRect caption = frame->captionRect();
        if (frame == f.Frame7) {
            EXPECT_TRUE(caption.isEmpty());
            continue;
        }
        EXPECT_LE(caption.top(), frame->topLine());
        EXPECT_GE(caption.bottom(), frame->topLine());
        EXPECT_TRUE(frame->rect().contains(caption));
    }
    // Places stay measured from the client area.
    EXPECT_EQ(placeInClient(f.cmbMap, f.centralWidget()), QRect(48, 32, 65, 19));
    EXPECT_EQ(placeInClient(f.Combo1, f.centralWidget()), QRect(312, 72, 33, 19));
}

TEST_F(WindowTest, TabGoesThroughTheControlsInOrderSkippingDisabledOnes) {
    Form1& f = open();
    const auto tabbing = [&](int count) {
        std::vector<QWidget*> seen;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.push_back(QApplication::focusWidget());
        }
        return seen;
    };
    std::vector<QWidget*> expected{f.txtPath,     f.cmbMap,       f.cmbBotSkill,
                                   f.txtComLine,  f.cmdSet,       f.cmbBotNum,
                                   f.chkTeamPlay, f.chkAutoSkill, f.Combo1};
    for (const int i : {1, 2, 8, 4, 256, 4096, 2048, 1024, 512, 64, 16, 8192, 16384, 6, 128, 32}) {
        expected.push_back(f.dmflags.at(static_cast<std::int16_t>(i)));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.Command2, f.Command4, f.Command3, f.cmbTimeL, f.cmbFragL, f.Command5,
             f.dmflags.at(71), f.dmflags.at(70), f.dmflags.at(72), f.chkClose, f.Command1}) {
        expected.push_back(w);
    }
    EXPECT_EQ(tabbing(static_cast<int>(expected.size())), expected);

    click(f.chkAutoSkill);
    f.Command1->setFocus();
    const auto seen = tabbing(3);
    EXPECT_EQ(seen[2], f.txtComLine);  // the disabled skill box is passed over
}

TEST_F(WindowTest, TheCtfNoticeFollowsMapsPickedFromTheList) {
    Form1& f = open();
    f.cmbMap->setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(f.cmbMap, Qt::Key_Down);  // base1 to q2ctf1
    EXPECT_EQ(f.cmbMap->currentText(), "q2ctf1");
    EXPECT_TRUE(f.lblCTF->isVisible());
    EXPECT_TRUE(line().ends_with(" +map q2ctf1")) << line();
    for (int i = 0; i < 4; ++i) QTest::keyClick(f.cmbMap, Qt::Key_Up);
    EXPECT_FALSE(f.lblCTF->isVisible());

    // Typed, even as the name of an item, it enters the line when the focus leaves, but the
    // notice stays as it was; Enter does nothing.
    f.cmbMap->lineEdit()->selectAll();
    type(f.cmbMap, "q2ctf1");
    QTest::keyClick(f.cmbMap, Qt::Key_Return);
    EXPECT_TRUE(line().ends_with(" +map base1")) << line();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(line().ends_with(" +map q2ctf1")) << line();
    EXPECT_FALSE(f.lblCTF->isVisible());
}

TEST_F(WindowTest, TheCtfMatchIsCaseSensitive) {
    (void)store.WriteSetting("Obrisk2", "MapList", "List1", "Q2CTF9");
    (void)store.WriteSetting("Obrisk2", "MapList", "List2", "myctf");
    Form1& f = open();
    ASSERT_EQ(f.cmbMap->count(), 57);
    f.cmbMap->setFocus();
    for (int i = 0; i < 55; ++i) QTest::keyClick(f.cmbMap, Qt::Key_Down);
    EXPECT_EQ(f.cmbMap->currentText(), "Q2CTF9");
    EXPECT_FALSE(f.lblCTF->isVisible());
    QTest::keyClick(f.cmbMap, Qt::Key_Down);
    EXPECT_EQ(f.cmbMap->currentText(), "myctf");
    EXPECT_TRUE(f.lblCTF->isVisible());
}

TEST_F(WindowTest, AutoSkillLocksTheSkillBoxButKeepsItsText) {
    Form1& f = open();
    click(f.chkAutoSkill);
    EXPECT_FALSE(f.cmbBotSkill->isEnabled());
    EXPECT_NE(line().find(" +skill 1 +dmflags 0 +bot_auto_skill 1 "), std::string::npos);
    QTest::keyClick(f.chkAutoSkill, Qt::Key_Space);
    EXPECT_TRUE(f.cmbBotSkill->isEnabled());
    EXPECT_NE(line().find(" +bot_auto_skill 0 "), std::string::npos);
}

TEST_F(WindowTest, ReleasingAMouseButtonOverCheckedTeamplayResetsTheBots) {
    Form1& f = open();
    const auto bots = [&] { return f.cmbBotNum->currentText().toStdString(); };
    const auto setBots = [&] {
        f.cmbBotNum->lineEdit()->selectAll();
        type(f.cmbBotNum, "5");
        EXPECT_NE(line().find(" +set bot_num 5 "), std::string::npos);
    };

    setBots();
    QTest::keyClick(f.chkTeamPlay, Qt::Key_Space);  // checked by keyboard: no reset
    EXPECT_TRUE(f.chkTeamPlay->isChecked());
    EXPECT_EQ(bots(), "5");
    EXPECT_NE(line().find(" +teamplay 1 "), std::string::npos);

    click(f.chkTeamPlay, Qt::RightButton);  // no toggle, but a release over a checked box
    EXPECT_TRUE(f.chkTeamPlay->isChecked());
    EXPECT_EQ(bots(), "0");
    EXPECT_NE(line().find(" +set bot_num 0 "), std::string::npos);

    setBots();
    click(f.chkTeamPlay);  // read before the toggle: checked, so the count goes to 0
    EXPECT_FALSE(f.chkTeamPlay->isChecked());
    EXPECT_EQ(bots(), "0");
    EXPECT_NE(line().find(" +teamplay 0 +set bot_num 0 "), std::string::npos);

    setBots();
    click(f.chkTeamPlay);  // unchecked at the release: the count stays
    EXPECT_TRUE(f.chkTeamPlay->isChecked());
    EXPECT_EQ(bots(), "5");
    QTest::keyClick(f.chkTeamPlay, Qt::Key_Space);
    EXPECT_EQ(bots(), "5");
}

TEST_F(WindowTest, OptionEventsRecomposeAndOthersDoNot) {
    Form1& f = open();
    // A hand edit stays until the next option event.
    f.txtComLine->selectAll();
    type(f.txtComLine, "my own line");
    type(f.txtPath, "x");
    f.Combo1->lineEdit()->selectAll();
    type(f.Combo1, "7");
    EXPECT_EQ(line(), "my own line");
    EXPECT_EQ(stored("Path", "pth"), "c:\\quake2\\");

    click(f.dmflags.at(4096));
    EXPECT_NE(line().find(" +dmflags 4096 "), std::string::npos);
    EXPECT_EQ(line().substr(0, 11), "c:\\quake2\\x");
    EXPECT_EQ(stored("Path", "pth"), "c:\\quake2\\x");

    f.cmbTimeL->lineEdit()->selectAll();
    type(f.cmbTimeL, "2");
    EXPECT_NE(line().find(" +timelimit 2 "), std::string::npos);
    QTest::keyClick(f.cmbTimeL, Qt::Key_5);
    EXPECT_NE(line().find(" +timelimit 25 "), std::string::npos);

    f.txtPath->selectAll();
    type(f.txtPath, "d:\\q2\\");
    EXPECT_EQ(line().substr(0, 11), "c:\\quake2\\x");
    click(f.cmdSet);
    EXPECT_EQ(line().substr(0, 16), "d:\\q2\\quake2.exe");
    EXPECT_EQ(stored("Path", "pth"), "d:\\q2\\");
}

TEST_F(WindowTest, LaunchRunsTheBoxAsItStandsAfterTheMapBoxLosesFocus) {
    Form1& f = open();
    f.chkClose->setChecked(false);
    f.cmbMap->lineEdit()->selectAll();
    type(f.cmbMap, "mymap");
    click(f.Command1);  // the click takes the focus from the map box first
    ASSERT_EQ(system.calls.size(), 3u);
    EXPECT_EQ(system.calls[0], "cd c:\\quake2\\");
    EXPECT_EQ(system.calls[1], "drive c:\\");
    EXPECT_TRUE(system.calls[2].ends_with(" +map mymap")) << system.calls[2];

    f.txtComLine->selectAll();
    type(f.txtComLine, "edited by hand");
    f.chkClose->setChecked(true);
    f.dmflags.at(2)->setChecked(true);  // set by program: no Click, so no composition
    click(f.Command1);
    EXPECT_EQ(system.calls.at(5), "start 3 edited by hand");
    EXPECT_EQ(system.calls.at(6), "end");
    EXPECT_EQ(f.dmflagsTotal(), 2);  // the launch brings the total up to date, not the line
    EXPECT_EQ(line(), "edited by hand");
}

TEST_F(WindowTest, ADirectoryThatIsNotUtf8IsKeptAndLaunchedAsStored) {
    const std::string dir = "/old/\xff\xfe\xc3/";
    test::writeFile(store.file(), "[Path]\npth=" + dir + "\n; kept\n");
    const std::string before = test::readFile(store.file());
    Form1& f = open();
    EXPECT_EQ(f.txtPath->text(), QString::fromUtf8(dir.data(), dir.size()));  // as well as it can
    f.dmflags.at(1)->click();  // a composition writes the directory back
    EXPECT_EQ(test::readFile(store.file()), before);
    f.chkClose->setChecked(false);
    click(f.Command1);
    ASSERT_GE(system.calls.size(), 3u);
    EXPECT_EQ(system.calls[0], "cd " + dir);
    EXPECT_EQ(system.calls[2], "start 3 " + dir + "quake2.exe +set basedir " + dir +
                                   " +set gamedir obrisk +set game obrisk +timelimit 0 +fraglimit "
                                   "0 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 1 "
                                   "+bot_auto_skill 0 +map base1");

    // A directory typed in its place is stored as typed.
    f.txtPath->selectAll();
    type(f.txtPath, "/new/");
    click(f.cmdSet);
    EXPECT_EQ(stored("Path", "pth"), "/new/");
}

TEST_F(WindowTest, FailedActionsAreToldAndTheLauncherStaysOpen) {
    Form1& f = open();
    system.failDirectory = "No such file or directory";
    click(f.Command1);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Cannot change to the Quake II directory \"c:\\quake2\\\": No such "
                            "file or directory"});
    system.failStart = "no editor";
    click(f.Command4);
    EXPECT_EQ(messages.at(1),
              "Cannot open \"c:\\quake2\\obrisk\\bots.cfg\" in the text editor: \"quake2.exe\": "
              "no editor");
    EXPECT_EQ(system.calls.back(), "start 3 notepad.exe c:\\quake2\\obrisk\\bots.cfg");
    EXPECT_TRUE(f.isVisible());
}

TEST_F(WindowTest, AFailedStartNamesTheDirectoryTheLineWasComposedWith) {
    Form1& f = open();
    system.failStart = "No such file or directory";
    f.txtPath->setText("/home/me/q2/");  // typed, not Set
    click(f.Command1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("composed with the Quake II directory \"c:\\quake2\\\"; "
                               "\"Set\" puts \"/home/me/q2/\" into it."),
              std::string::npos)
        << messages[0];

    click(f.cmdSet);
    click(f.Command1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].find("Set"), std::string::npos) << messages[1];
}

TEST_F(WindowTest, EditorButtonsOpenTheModsFiles) {
    Form1& f = open();
    click(f.Command3);
    click(f.Command4);
    click(f.Command5);
    EXPECT_EQ(system.calls,
              (std::vector<std::string>{"start 3 notepad.exe c:\\quake2\\obrisk\\readme.txt",
                                        "start 3 notepad.exe c:\\quake2\\obrisk\\bots.cfg",
                                        "start 3 notepad.exe c:\\quake2\\obrisk\\maps.txt"}));
}

TEST_F(WindowTest, MenusQuitAndAbout) {
    Form1& f = open();
    ASSERT_EQ(f.menuBar()->actions().size(), 2);
    EXPECT_EQ(f.mnuFile->title(), "&File");
    EXPECT_EQ(f.mnuHelp->title(), "&Help");
    f.mnuHelpAbout->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(".  I pitty the fool who don't use O-Launch! "), std::string::npos);
    EXPECT_TRUE(messages[0].ends_with(" This is version 1.2 --sucka!")) << messages[0];
    f.mnuFileQuit->trigger();
    EXPECT_EQ(system.calls, std::vector<std::string>{"end"});
}

}  // namespace
}  // namespace obrisk
