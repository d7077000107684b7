// How the Linux edition draws the main window: its frame, places, captions and frames; and
// what it keeps of a stored directory that is not UTF-8.
#include <QAbstractItemView>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>

#include "support/window_fixture.h"
#include "windows/qt/caption_button.h"

namespace obrisk {
namespace {

using test::WindowTest;

using C = forms::Form1Control;
using test::dmflagsBox;

TEST_F(WindowTest, TheWindowHasAFixedSizeAndNoMinimiseOrMaximise) {
    Form1& f = open();
    EXPECT_EQ(f.windowTitle(), "Obrisk Launch 1.2 FINAL");
    EXPECT_EQ(f.control<QMenu>(C::mnuFile)->title(), "&File");
    const QList<QAction*> file = f.control<QMenu>(C::mnuFile)->actions();
    ASSERT_EQ(file.size(), 7);
    EXPECT_EQ(file[0]->text(), "&Remember Options");
    EXPECT_TRUE(file[0]->isCheckable());
    EXPECT_EQ(file[1]->text(), "Save Setup &As...");
    EXPECT_EQ(file[2]->text(), "&Setups...");
    EXPECT_EQ(file[3]->text(), "&Find Quake II...");
    EXPECT_EQ(file[4]->text(), "Installed &Maps...");
    EXPECT_TRUE(file[5]->isSeparator());
    EXPECT_EQ(file[6]->text(), "&Quit");
    EXPECT_FALSE(file[6]->isCheckable());
    EXPECT_EQ(f.control<QMenu>(C::mnuHelp)->title(), "&Help");
    EXPECT_EQ(f.centralWidget()->size(), QSize(512, 487));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f.control<QPushButton>(C::Command1)->geometry(), QRect(8, 24, 17, 113));
    EXPECT_EQ(f.control<QPushButton>(C::Command1)->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(f.control<QLabel>(C::lblCTF)->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    EXPECT_EQ(placeInClient(dmflagsBox(f, 72), f.centralWidget()), QRect(216, 392, 97, 33));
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
        // A notice hidden at the start is fitted when it first shows.
        label->show();
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    }
    for (auto* frame : f.findChildren<QGroupBox*>()) {
        EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()) + 12, frame->width())
            << frame->title().toStdString();
    }
}

TEST_F(WindowTest, EveryControlLiesInsideItsFrameBelowTheTopLine) {
    Form1& f = open();
    const auto box = [](std::int16_t index) { return *forms::dmflagsControl(index); };
    const struct {
        C frame;
        std::vector<C> holds;
    } frames[] = {
        {C::Frame2, {C::cmbMap}},
        {C::Frame6, {C::cmbBotNum}},
        {C::Frame3, {C::cmbBotSkill}},
        {C::Frame5, {C::Frame7, C::chkTeamPlay, C::chkAutoSkill}},
        {C::Frame7, {C::Label2, C::Combo1}},
        {C::Frame9, {C::cmbTimeL}},
        {C::Frame10, {C::cmbFragL}},
        {C::Frame1, {C::txtPath, C::cmdSet}},
        {C::Frame4, {C::txtComLine}},
        {C::Frame8, {C::Frame11, box(1), box(512), box(4)}},
        {C::Frame11, {box(71), box(72), box(70)}},
    };
    for (const auto& [id, holds] : frames) {
        auto* frame = f.control<ClassicFrame>(id);
        SCOPED_TRACE(frame->title().toStdString());
        for (C held : holds) EXPECT_EQ(f.control<QWidget>(held)->parentWidget(), frame);
        for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_LT(frame->topLine(), control->y()) << control->metaObject()->className();
            EXPECT_TRUE(frame->rect().contains(control->geometry()));
        }
        // The caption stands on the line, inside the frame's rectangle.
        const QRect caption = frame->captionRect();
        if (id == C::Frame7) {
            EXPECT_TRUE(caption.isEmpty());
            continue;
        }
        EXPECT_LE(caption.top(), frame->topLine());
        EXPECT_GE(caption.bottom(), frame->topLine());
        EXPECT_TRUE(frame->rect().contains(caption));
    }
    // Places stay measured from the client area.
    EXPECT_EQ(placeInClient(f.control<OptionComboBox>(C::cmbMap), f.centralWidget()),
              QRect(48, 32, 65, 19));
    EXPECT_EQ(placeInClient(f.control<OptionComboBox>(C::Combo1), f.centralWidget()),
              QRect(312, 72, 33, 19));
}

TEST_F(WindowTest, ADirectoryThatIsNotUtf8IsKeptAndLaunchedAsStored) {
    const std::string dir = "/old/\xff\xfe\xc3/";
    test::writeFile(store.file(), "[Path]\npth=" + dir + "\n; kept\n");
    const std::string before = test::readFile(store.file());
    Form1& f = open();
    EXPECT_EQ(f.control<TextBox>(C::txtPath)->text(),
              QString::fromUtf8(dir.data(), dir.size()));  // as well as it can
    dmflagsBox(f, 1)->click();  // a composition writes the directory back
    EXPECT_EQ(test::readFile(store.file()), before);
    f.control<WrapCheckBox>(C::chkClose)->setChecked(false);
    click(f.control<QPushButton>(C::Command1));
    ASSERT_GE(system.calls.size(), 3u);
    EXPECT_EQ(system.calls[0], "cd " + dir);
    // The game would split the directory's bytes: its folder is the one it starts in.
    EXPECT_EQ(system.calls[2], "start 3 " + dir + "quake2.exe +set basedir ." +
                                   " +set gamedir obrisk +set game obrisk +timelimit 0 +fraglimit "
                                   "0 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 1 "
                                   "+bot_auto_skill 0 +map base1");

    // A directory typed in its place is stored as typed.
    f.control<TextBox>(C::txtPath)->selectAll();
    type(f.control<TextBox>(C::txtPath), "/new/");
    click(f.control<QPushButton>(C::cmdSet));
    EXPECT_EQ(stored("Path", "pth"), "/new/");
}

// A long stored directory is in the line twice: the box holds it whole, lays out only what it
// shows until it is used, and looks the same before and after, from a line of little more than
// it shows to one of 200,000 characters.
TEST_F(WindowTest, ALongLineIsHeldWholeAndLaidOutWhenTheBoxIsUsed) {
    for (const std::size_t length : {std::size_t{100000}, std::size_t{2500}}) {
        SCOPED_TRACE(length);
        const std::string dir = "/" + std::string(length, 'a') + "/";
        test::writeFile(store.file(), "[Path]\npth=" + dir + "\n");
        Form1& f = open();
        const QString line = f.control<CommandLineBox>(C::txtComLine)->text();
        ASSERT_TRUE(line.startsWith(QString::fromStdString(dir + "quake2.exe")));
        EXPECT_GT(line.size(), 2 * static_cast<qsizetype>(length));
        EXPECT_TRUE(f.control<CommandLineBox>(C::txtComLine)->holdsBack());
        EXPECT_LT(f.control<CommandLineBox>(C::txtComLine)->document()->characterCount(),
                  line.size());
        const QImage before = f.control<CommandLineBox>(C::txtComLine)->grab().toImage();

        click(f.control<CommandLineBox>(C::txtComLine));
        EXPECT_FALSE(f.control<CommandLineBox>(C::txtComLine)->holdsBack());
        EXPECT_EQ(f.control<CommandLineBox>(C::txtComLine)->text(), line);
        EXPECT_EQ(f.control<CommandLineBox>(C::txtComLine)->document()->characterCount(),
                  line.size() + 1);
        f.control<QPushButton>(C::Command1)->setFocus();  // no cursor in the picture
        QApplication::processEvents();
        EXPECT_EQ(f.control<CommandLineBox>(C::txtComLine)->grab().toImage(), before);

        // Launched whole.
        f.control<WrapCheckBox>(C::chkClose)->setChecked(false);
        click(f.control<QPushButton>(C::Command1));
        ASSERT_FALSE(system.calls.empty());
        EXPECT_EQ(system.calls.back(), "start 3 " + line.toStdString());
    }
}

// A long stored directory is laid out in the directory box only from a little before its end,
// which the box shows, until the box is used: the box draws every pixel as a box holding the
// whole text does, and reads back, is clicked and is told to a screen reader as the whole text.
// Kerning pairs and a text of little more than the box holds back from are among them; the same
// runs at 144 dpi.
TEST_F(WindowTest, ALongDirectoryIsDrawnAsWholeAndHeldWholeWhenTheBoxIsUsed) {
    std::string kerned;
    while (kerned.size() < 40000) kerned += "/AVATAR To Wa.y LT-Yo fi 7/1 (quake 2)";
    const struct {
        std::string dir;
        bool held;
    } cases[] = {
        {"c:\\" + std::string(300000, 'a') + "\\", true},
        {kerned, true},
        {std::string(4100, 'W'), true},
        // Glyphs taller than those the box shows would make it draw its text lower: kept whole.
        {std::string(6000, 'a') + "Q|[g]_" + std::string(20000, 'x'), false},
    };
    for (const auto& [dir, held] : cases) {
        SCOPED_TRACE(dir.substr(0, 40) + "... " + std::to_string(dir.size()));
        std::string escaped;
        for (const char c : dir) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        test::writeFile(store.file(), "[Path]\npth=" + escaped + "\n");
        Form1& f = open();
        const QString whole =
            QString::fromStdString(dir).left(f.control<TextBox>(C::txtPath)->maxLength());
        EXPECT_EQ(f.control<TextBox>(C::txtPath)->holdsBack(), held);
        if (held) {
            EXPECT_LT(f.control<TextBox>(C::txtPath)->text().size(), whole.size());
        }
        EXPECT_EQ(f.control<TextBox>(C::txtPath)->whole(), whole);

        // The same box holding the whole text, in the same place.
        QLineEdit plain(f.control<ClassicFrame>(C::Frame1));
        plain.setGeometry(f.control<TextBox>(C::txtPath)->geometry());
        plain.setMaxLength(f.control<TextBox>(C::txtPath)->maxLength());
        plain.setText(whole);
        plain.show();
        QApplication::processEvents();
        const QImage shown = f.control<TextBox>(C::txtPath)->grab().toImage();
        EXPECT_EQ(shown, plain.grab().toImage());
        EXPECT_EQ(f.control<TextBox>(C::txtPath)->holdsBack(), held);

        // Clicked where the whole text stands.
        const QPoint at(f.control<TextBox>(C::txtPath)->width() / 3,
                        f.control<TextBox>(C::txtPath)->height() / 2);
        QTest::mouseClick(&plain, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(f.control<TextBox>(C::txtPath), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_FALSE(f.control<TextBox>(C::txtPath)->holdsBack());
        EXPECT_EQ(f.control<TextBox>(C::txtPath)->text(), whole);
        EXPECT_EQ(f.control<TextBox>(C::txtPath)->cursorPosition(), plain.cursorPosition());
        f.control<QPushButton>(C::Command1)->setFocus();  // no cursor in the picture
        QApplication::processEvents();
        EXPECT_EQ(f.control<TextBox>(C::txtPath)->grab().toImage(), shown);
        // The stored directory is composed and launched whole.
        EXPECT_TRUE(f.control<CommandLineBox>(C::txtComLine)
                        ->text()
                        .startsWith(QString::fromStdString(dir)));
    }
}

// A long directory goes into its box as far as the box keeps it, in any encoding, and is
// stored and launched whole.
TEST_F(WindowTest, ALongDirectoryGoesIntoItsBoxAsFarAsItKeepsIt) {
    std::string fourBytes;
    for (int i = 0; i < 20000; ++i) fourBytes += "\xF0\x9D\x84\x9E";
    std::string threeBytes;
    for (int i = 0; i < 33000; ++i) threeBytes += "\xE2\x82\xAC";
    const std::string cut(3 * 32767 + 3, 'a');
    for (const std::string& dir :
         {fourBytes, threeBytes, std::string(100000, '\xFF'), cut + "\xE2\x82\xAC" + cut,
          "/" + std::string(40000, 'a') + "\xC3\xA9/"}) {
        SCOPED_TRACE(dir.size());
        test::writeFile(store.file(), "[Path]\npth=" + dir + "\n");
        Form1& f = open();
        const QString whole = QString::fromUtf8(dir.data(), static_cast<qsizetype>(dir.size()));
        EXPECT_EQ(f.control<TextBox>(C::txtPath)->whole(),
                  whole.left(f.control<TextBox>(C::txtPath)->maxLength()));
        f.control<WrapCheckBox>(C::chkClose)->setChecked(false);
        click(f.control<QPushButton>(C::Command1));
        ASSERT_FALSE(system.calls.empty());
        EXPECT_EQ(system.calls[0], "cd " + dir);
        system.calls.clear();
    }
}

// A screen reader that comes while the boxes hold part back is told their whole texts.
TEST_F(WindowTest, AScreenReaderIsToldTheWholeTextOfABoxHoldingPartBack) {
    const std::string dir = "/" + std::string(50000, 'a') + "/";
    test::writeFile(store.file(), "[Path]\npth=" + dir + "\n");
    ASSERT_FALSE(QAccessible::isActive());
    Form1& f = open();
    ASSERT_TRUE(f.control<TextBox>(C::txtPath)->holdsBack());
    ASSERT_TRUE(f.control<CommandLineBox>(C::txtComLine)->holdsBack());
    const QString path = f.control<TextBox>(C::txtPath)->whole();
    const QString line = f.control<CommandLineBox>(C::txtComLine)->text();
    QAccessible::setActive(true);
    EXPECT_FALSE(f.control<TextBox>(C::txtPath)->holdsBack());
    EXPECT_FALSE(f.control<CommandLineBox>(C::txtComLine)->holdsBack());
    QAccessibleInterface* box =
        QAccessible::queryAccessibleInterface(f.control<TextBox>(C::txtPath));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Value), path);
    ASSERT_NE(box->textInterface(), nullptr);
    EXPECT_EQ(box->textInterface()->characterCount(), path.size());
    QAccessibleInterface* commandLine =
        QAccessible::queryAccessibleInterface(f.control<CommandLineBox>(C::txtComLine));
    ASSERT_NE(commandLine, nullptr);
    ASSERT_NE(commandLine->textInterface(), nullptr);
    EXPECT_EQ(commandLine->textInterface()->characterCount(), line.size());
    QAccessible::setActive(false);
}

TEST_F(WindowTest, ADirectoryTypedWithoutSetIsAskedAboutAndNotToldTwice) {
    Form1& f = open();
    system.failStart = "No such file or directory";
    f.control<TextBox>(C::txtPath)->setText("/home/me/q2/");  // typed, not Set
    click(f.control<QPushButton>(C::Command1));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(system.calls, std::vector<std::string>{});  // No: nothing at all
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              "The command line was composed with the Quake II directory \"c:\\quake2\\\"; "
              "\"Set\" puts \"/home/me/q2/\" into it.\n\nStart the game anyway?");

    answers = {true};
    click(f.control<QPushButton>(C::Command1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find("Set"), std::string::npos) << messages[0];

    click(f.control<QPushButton>(C::cmdSet));
    click(f.control<QPushButton>(C::Command1));
    EXPECT_EQ(questions.size(), 2u);  // Set: nothing to ask
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].find("Set"), std::string::npos) << messages[1];
}

}  // namespace
}  // namespace obrisk
