// The setups windows as the launcher runs them: modal over the main window in a loop of their
// own, with the dialog box's frame, and the Yes/No box they ask with.
#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

#include "support/window_fixture.h"
#include "windows/qt/message_box.h"
#include "windows/qt/save_setup_window.h"
#include "windows/qt/setups_window.h"

namespace obrisk {
namespace {

using test::WindowTest;
using S = forms::SaveSetupControl;
using L = forms::SetupsControl;

// Runs `inside` once the modal window or box that `open` shows is up, and then `open`.
template <class Inside, class Open>
void whileModal(Inside inside, Open open) {
    QTimer::singleShot(0, [inside] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "a modal window is up";
        inside(modal);
    });
    open();
}

TEST(YesNoBox, YesAndNoWithNoTheDefaultNoIconAndTheApplicationTitle) {
    QWidget owner;
    owner.show();
    bool escapeAnswered = true;
    whileModal(
        [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Obrisk Launch 1.0");
            EXPECT_EQ(box->text(), "Delete the setup \"a <b>\"?");
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            ASSERT_EQ(box->buttons().size(), 2);
            for (const QAbstractButton* b : box->buttons()) EXPECT_TRUE(b->icon().isNull());
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            QTest::keyClick(box, Qt::Key_Escape);
        },
        [&] { escapeAnswered = askYesNoBox(&owner, "Delete the setup \"a <b>\"?"); });
    EXPECT_FALSE(escapeAnswered);

    bool yes = false;
    whileModal(
        [](QWidget* modal) {
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
        },
        [&] { yes = askYesNoBox(&owner, "Replace?"); });
    EXPECT_TRUE(yes);
}

TEST_F(WindowTest, SaveSetupAsIsAFixedDialogModalOverTheMainWindowUntilItCloses) {
    Form1& main = open();
    bool returned = false;
    whileModal(
        [&](QWidget* modal) {
            auto* saveSetup = qobject_cast<SaveSetupWindow*>(modal);
            ASSERT_NE(saveSetup, nullptr);
            EXPECT_FALSE(returned);
            EXPECT_EQ(saveSetup->parentWidget(), &main);
            EXPECT_EQ(saveSetup->windowTitle(), "Save Setup As");
            EXPECT_EQ(saveSetup->minimumSize(), saveSetup->maximumSize());
            EXPECT_EQ(saveSetup->size(), QSize(240, 94));
            const Qt::WindowFlags flags = saveSetup->windowFlags();
            EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
            EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
            auto* name = saveSetup->widgets().as<QLineEdit>(S::txtName);
            EXPECT_EQ(name->maxLength(), 64);
            EXPECT_TRUE(saveSetup->widgets().as<QPushButton>(S::cmdOK)->isDefault());
            type(name, "Night \\ Über");
            QTest::keyClick(name, Qt::Key_Return);
        },
        [&] { main.widgets().as<QAction>(forms::Form1Control::mnuFileSaveAs)->trigger(); });
    returned = true;
    EXPECT_EQ(main.saveSetup(), nullptr) << "unloaded on closing";
    SetupCatalogue setups(store);
    EXPECT_EQ(setups.Names(), std::vector<std::string>{"Night \\ Über"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(WindowTest, SetupsListsInAnUnsortedSingleSelectionListAndLoadsWhileOpen) {
    Form1& main = open();
    SetupCatalogue setups(store);
    ASSERT_TRUE(setups.Save("b", "v=1;map=q2ctf1;").ok());
    ASSERT_TRUE(setups.Save("A", "v=1;map=base2;").ok());
    std::string loadedWhileOpen;
    whileModal(
        [&](QWidget* modal) {
            auto* setupsWindow = qobject_cast<SetupsWindow*>(modal);
            ASSERT_NE(setupsWindow, nullptr);
            EXPECT_EQ(setupsWindow->size(), QSize(297, 177));
            auto* list = setupsWindow->widgets().as<QListWidget>(L::lstSetups);
            EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
            EXPECT_FALSE(list->isSortingEnabled());
            ASSERT_EQ(list->count(), 2);
            EXPECT_EQ(list->item(0)->text(), "A");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(1)).center());
            click(setupsWindow->widgets().as<QPushButton>(L::cmdLoad));
            loadedWhileOpen = line();
            QTest::keyClick(list, Qt::Key_Escape);
        },
        [&] { main.widgets().as<QAction>(forms::Form1Control::mnuFileSetups)->trigger(); });
    EXPECT_EQ(main.setups(), nullptr);
    EXPECT_TRUE(loadedWhileOpen.ends_with(" +map q2ctf1")) << loadedWhileOpen;
    EXPECT_EQ(line(), loadedWhileOpen);
}

}  // namespace
}  // namespace obrisk
