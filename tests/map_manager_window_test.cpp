// The map manager window beside the main window, and the message box both use.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "settings/memory_store.h"
#include "support/window_fixture.h"
#include "windows/qt/message_box.h"

namespace obrisk {
namespace {

using test::WindowTest;

using C = forms::Form1Control;
using C2 = forms::Form2Control;
using test::dmflagsBox;

TEST_F(WindowTest, TheMapManagerIsOneWindowOfItsSizeWithItsLabelShowing) {
    open();
    Form2& first = mapManager();
    EXPECT_EQ(first.windowTitle(), "Add/Remove Map");
    EXPECT_EQ(first.size(), QSize(174, 175));
    EXPECT_EQ(first.manager().n(), 1);

    // The label's text stands above the name box that covers the label's lower part.
    const QRect text = first.control<QLabel>(C2::Label1)
                           ->fontMetrics()
                           .boundingRect(first.control<QLabel>(C2::Label1)->text());
    EXPECT_LE(first.control<QLabel>(C2::Label1)->y() + text.height(),
              first.control<QLineEdit>(C2::txtNewMap)->y());

    Form2& second = mapManager();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(QApplication::topLevelWidgets().count(&first), 1);
}

TEST(MessageBox, OneOkButtonNoIconAndTheApplicationTitle) {
    QWidget owner;
    owner.show();
    QString title, text;
    int buttons = 0;
    bool iconless = false, modal = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        iconless = box->icon() == QMessageBox::NoIcon && box->buttons()[0]->icon().isNull();
        modal = box->windowModality() == Qt::ApplicationModal;
        box->button(QMessageBox::Ok)->click();
    });
    showMessageBox(&owner, "Hello <b>there</b>");
    EXPECT_EQ(title, "Obrisk Launch 1.0");
    EXPECT_EQ(text, "Hello <b>there</b>");
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(iconless);
    EXPECT_TRUE(modal);
}

TEST(MainWindowSettings, ADirectoryThatCannotBeSavedIsToldOnce) {
    MemoryStore store;
    store.failWith = "the file could not be written";
    RecordingSystem system;
    std::vector<std::string> told;
    Form1 f(store, system, [&](QWidget*, const QString& t) { told.push_back(t.toStdString()); });
    f.Form_Load();
    f.show();
    QTest::mouseClick(dmflagsBox(f, 1), Qt::LeftButton);
    QTest::mouseClick(dmflagsBox(f, 2), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("The Quake II directory could not be saved"), std::string::npos);
    // The line carries what the store really holds: nothing.
    EXPECT_TRUE(f.control<CommandLineBox>(C::txtComLine)
                    ->toPlainText()
                    .startsWith("quake2.exe +set basedir  +set"));

    store.failWith.reset();
    QTest::mouseClick(dmflagsBox(f, 4), Qt::LeftButton);
    store.failWith = "again";
    f.control<TextBox>(C::txtPath)
        ->setText("d:\\other\\");  // the one stored stays stored, unwritten
    QTest::mouseClick(dmflagsBox(f, 8), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(told.size(), 2u);  // failing anew after it had worked is told anew
}

}  // namespace
}  // namespace obrisk
