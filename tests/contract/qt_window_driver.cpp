// The windows of the Linux edition, offscreen, driven by real key and mouse events.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <cctype>
#include <cstdlib>

#include "contract/window_driver.h"
#include "settings/ini_file_store.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "windows/qt/command_line_box.h"
#include "windows/qt/find_window.h"
#include "windows/qt/installed_maps_window.h"
#include "windows/qt/main_window.h"
#include "windows/qt/map_manager_window.h"
#include "windows/qt/save_setup_window.h"
#include "windows/qt/setups_window.h"

namespace obrisk::test {
namespace {

using C = forms::Form1Control;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void activate(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// QTest types a character beyond Latin-1 as none: those go as the text of a key of their own.
void typeText(QWidget* w, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, length);
        i += length - 1;
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

void selectAll(QWidget* w) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) combo->lineEdit()->selectAll();
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
    if (auto* box = qobject_cast<CommandLineBox*>(w)) box->selectAll();
}

// The session the Find window searches: a home folder of the test's and nothing else.
class MadeUpEnvironment final : public UserEnvironment {
  public:
    std::string homeFolder;
    std::optional<std::string> variable(std::string_view) const override { return std::nullopt; }
    std::string home() const override { return homeFolder; }
    std::optional<std::string> programOnPath(std::string_view) const override {
        return std::nullopt;
    }
};

class QtWindowDriver final : public WindowDriver {
  public:
    QtWindowDriver() {
        ::setenv("XDG_CONFIG_HOME", tmp_.path().c_str(), 1);
        system.throughWine = true;
        environment_.homeFolder = files_->resolve(home_.str()).value();
    }
    ~QtWindowDriver() override {
        form_.reset();
        QApplication::processEvents();
    }

    SettingsStore& store() override { return store_; }

    void open() override {
        form_ = std::make_unique<Form1>(
            store_, system,
            [this](QWidget*, const QString& text) { messages.push_back(text.toStdString()); },
            [this](QWidget*, const QString& text) { return answer(text.toStdString()); },
            // Shown modal and left to the scenario, which goes on while it is open.
            [](QDialog& window) {
                window.show();
                activate(&window);
            },
            &environment_);
        form_->Form_Load();
        form_->show();
        activate(form_.get());
    }
    void restart() override {
        form_.reset();
        QApplication::processEvents();
        open();
    }
    bool drawAt(int dpi) override { return qRound(96 * form_->devicePixelRatioF()) == dpi; }

    void runUntil(const std::function<bool()>& done) override {
        while (!done()) QTest::qWait(5);
    }
    void click(C id, Button button) override { clickOn(inMain(id), button); }
    void click(M id) override { clickOn(inManager(id), Button::Left); }
    void type(C id, std::string_view text) override { typeInto(inMain(id), text); }
    void type(M id, std::string_view text) override { typeInto(inManager(id), text); }
    void typeOn(std::string_view text) override { typeText(QApplication::focusWidget(), qt(text)); }
    void paste(C id, std::string_view text) override {
        QGuiApplication::clipboard()->setText(qt(text));
        QWidget* w = inMain(id);
        w->setFocus();
        selectAll(w);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
    void press(Key key) override {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        switch (key) {
            case Key::Enter:
                return QTest::keyClick(to, Qt::Key_Return);
            case Key::KeypadEnter:
                return QTest::keyClick(to, Qt::Key_Enter, Qt::KeypadModifier);
            case Key::Escape:
                return QTest::keyClick(to, Qt::Key_Escape);
            case Key::Space:
                return QTest::keyClick(to, Qt::Key_Space);
            case Key::Tab:
                return QTest::keyClick(to, Qt::Key_Tab);
            case Key::Up:
                return QTest::keyClick(to, Qt::Key_Up);
            case Key::Down:
                return QTest::keyClick(to, Qt::Key_Down);
        }
    }
    void pick(C id, std::string_view item) override {
        auto* box = qobject_cast<QComboBox*>(inMain(id));
        const int at = box->findText(qt(item), Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(at, 0) << item;
        box->showPopup();
        QAbstractItemView* list = box->view();
        const QModelIndex index = box->model()->index(at, box->modelColumn());
        list->scrollTo(index);
        const QPoint centre = list->visualRect(index).center();
        QTest::mouseMove(list->viewport(), centre);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QApplication::processEvents();
        ASSERT_FALSE(list->isVisible()) << "the list closes on the pick";
    }
    void focus(C id) override {
        inMain(id)->setFocus();
        QApplication::processEvents();
    }
    void focus(M id) override {
        inManager(id)->setFocus();
        QApplication::processEvents();
    }
    void menu(C entry) override { form_->widgets().as<QAction>(entry)->trigger(); }
    void accessKeys(char menu, char entry) override {
        if (QApplication::activeWindow() != front()) activate(front());
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(std::toupper(menu)),
                        Qt::AltModifier);
        QApplication::processEvents();
        QWidget* open = QApplication::activePopupWidget();
        if (!open) open = QApplication::activeWindow();
        ASSERT_NE(qobject_cast<QMenu*>(open), nullptr) << "the menu opened";
        QTest::keyClick(open, static_cast<Qt::Key>(std::toupper(entry)));
        QApplication::processEvents();
        // The offscreen platform leaves the closed menu active, where a desktop would not.
        if (QApplication::activeWindow() != front()) {
            QApplication::setActiveWindow(front());
            QApplication::processEvents();
        }
    }

    void messageBoxComesAndGoes() override {
        QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Ok, form_.get());
        box.show();
        activate(&box);
        box.close();
        activate(form_.get());
    }
    void menuOpensAndCloses() override {
        QMenuBar* bar = form_->menuBar();
        const QPoint at =
            bar->actionGeometry(form_->control<QMenu>(C::mnuFile)->menuAction()).center();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu) menu = QApplication::activeWindow();
        ASSERT_EQ(menu, form_->control<QMenu>(C::mnuFile)) << "the menu opened";
        QTest::keyClick(menu, Qt::Key_Escape);
        QApplication::processEvents();
        // The offscreen platform leaves the closed menu active, where a desktop would not.
        if (QApplication::activeWindow() != form_.get()) {
            QApplication::setActiveWindow(form_.get());
            QApplication::processEvents();
        }
    }
    void activateMain() override { activate(form_.get()); }
    void activateMapManager() override { activate(manager()); }
    void closeMain() override {
        form_->close();
        QApplication::processEvents();
    }
    void closeMapManager() override {
        manager()->close();
        QApplication::processEvents();
    }

    std::string text(C id) override { return textOf(form_->widgets().as<QWidget>(id)); }
    std::string text(M id) override { return textOf(manager()->widgets().as<QWidget>(id)); }
    CheckValue check(C id) override {
        if (const auto* entry = form_->widgets().as<QAction>(id)) {
            return entry->isChecked() ? kChecked : kUnchecked;
        }
        return form_->widgets().as<QAbstractButton>(id)->isChecked() ? kChecked : kUnchecked;
    }
    bool visible(C id) override { return form_->widgets().as<QWidget>(id)->isVisible(); }
    bool enabled(C id) override { return form_->widgets().as<QWidget>(id)->isEnabled(); }
    std::vector<std::string> items(C id) override {
        const auto* box = form_->widgets().as<QComboBox>(id);
        std::vector<std::string> items;
        for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
        return items;
    }
    std::optional<C> focusInMain() override {
        if (QApplication::activeWindow() != form_.get()) return std::nullopt;
        return focusIn(form_->widgets());
    }
    std::optional<M> focusInMapManager() override {
        if (!manager() || QApplication::activeWindow() != manager()) return std::nullopt;
        return focusIn(manager()->widgets());
    }
    bool mainOpen() override { return form_ && form_->isVisible(); }
    bool mapManagerOpen() override { return manager() && manager()->isVisible(); }

    bool fieldShowsWhole(C id, std::string_view text) override {
        // QLineEdit keeps two pixels free on each side of its text.
        const QLineEdit* field = form_->widgets().as<QComboBox>(id)->lineEdit();
        const QMargins margins = field->textMargins();
        const int room = field->width() - 4 - margins.left() - margins.right();
        return room >= field->fontMetrics().horizontalAdvance(qt(text));
    }
    std::vector<std::string> itemsCutInList(C id) override {
        auto* box = form_->widgets().as<QComboBox>(id);
        box->showPopup();
        QApplication::processEvents();
        const QAbstractItemView* list = box->view();
        std::vector<std::string> cut;
        for (int i = 0; i < box->count(); ++i) {
            const QModelIndex item = box->model()->index(i, box->modelColumn());
            const int shown = std::min(list->visualRect(item).width(), list->viewport()->width());
            if (shown < list->sizeHintForIndex(item).width()) {
                cut.push_back(box->itemText(i).toStdString());
            }
        }
        box->hidePopup();
        return cut;
    }

    void click(S id) override { clickOn(in(saveSetup(), id), Button::Left); }
    void click(L id) override { clickOn(in(setups(), id), Button::Left); }
    void type(S id, std::string_view text) override { typeInto(in(saveSetup(), id), text); }
    std::string text(S id) override { return textOf(saveSetup()->widgets().as<QWidget>(id)); }
    std::vector<std::string> items(L id) override {
        return listItems(setups()->widgets().as<QListWidget>(id));
    }
    void select(L id, std::string_view item) override {
        selectIn(qobject_cast<QListWidget*>(in(setups(), id)), item);
    }
    std::optional<std::string> selected(L id) override {
        return selectedIn(setups()->widgets().as<QListWidget>(id));
    }
    std::optional<S> focusInSaveSetup() override {
        if (!saveSetup() || QApplication::activeWindow() != saveSetup()) return std::nullopt;
        return focusIn(saveSetup()->widgets());
    }
    std::optional<L> focusInSetups() override {
        if (!setups() || QApplication::activeWindow() != setups()) return std::nullopt;
        return focusIn(setups()->widgets());
    }
    bool saveSetupOpen() override { return saveSetup() && saveSetup()->isVisible(); }
    bool setupsOpen() override { return setups() && setups()->isVisible(); }

    void click(I id) override { clickOn(in(installedMaps(), id), Button::Left); }
    std::vector<std::string> items(I id) override {
        if (!installedMapsOpen()) return {};
        return listItems(installedMaps()->widgets().as<QListWidget>(id));
    }
    void select(I id, std::string_view item) override {
        selectIn(qobject_cast<QListWidget*>(in(installedMaps(), id)), item);
    }
    std::optional<std::string> selected(I id) override {
        if (!installedMapsOpen()) return std::nullopt;
        return selectedIn(installedMaps()->widgets().as<QListWidget>(id));
    }
    std::optional<I> focusInInstalledMaps() override {
        if (!installedMaps() || QApplication::activeWindow() != installedMaps()) {
            return std::nullopt;
        }
        return focusIn(installedMaps()->widgets());
    }
    bool installedMapsOpen() override { return installedMaps() && installedMaps()->isVisible(); }
    PlacedGame placeQuake2() override {
        system.reader = files_.get();
        const std::string bottle = ".local/share/bottles/bottles/Quake II";
        home_.folder(bottle + "/drive_c/windows");
        home_.put(bottle + "/system.reg", "WINE REGISTRY Version 2\n");
        home_.folder(bottle + "/dosdevices");
        std::filesystem::create_directory_symlink("../drive_c",
                                                  home_.at(bottle + "/dosdevices/c:"));
        home_.put(bottle + "/bottle.yml", "Runner: soda-9\n");
        const std::string game = bottle + "/drive_c/GOG Games/Quake II";
        home_.put(game + "/quake2.exe", peBytes(0x14c));
        home_.put(game + "/baseq2/pak0.pak", pakWith({"maps/a.bsp", "maps/b.bsp", "maps/c.bsp"}));
        home_.put(game + "/obrisk/gamex86.dll", peBytes(0x14c));
        const std::string wine = ".local/share/bottles/runners/soda-9/bin/wine";
        home_.put(wine, "#!/bin/sh\n");
        const std::string& home = environment_.homeFolder;
        return {"C:\\GOG Games\\Quake II\\", {home + "/" + bottle, home + "/" + wine}};
    }
    void click(Fi id) override { clickOn(in(find(), id), Button::Left); }
    std::vector<std::string> items(Fi id) override {
        std::vector<std::string> items;
        if (!find()) return items;
        const auto* list = find()->widgets().as<QListWidget>(id);
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->item(i)->text().toStdString());
        return items;
    }
    void selectStarting(Fi id, std::string_view start) override {
        auto* list = qobject_cast<QListWidget*>(in(find(), id));
        const QList<QListWidgetItem*> found = list->findItems(qt(start), Qt::MatchStartsWith);
        ASSERT_FALSE(found.empty()) << start;
        list->scrollToItem(found.front());
        const QPoint centre = list->visualItemRect(found.front()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QApplication::processEvents();
    }
    std::optional<std::string> selected(Fi id) override {
        const QList<QListWidgetItem*> picked =
            find()->widgets().as<QListWidget>(id)->selectedItems();
        if (picked.isEmpty()) return std::nullopt;
        return picked.front()->text().toStdString();
    }
    std::optional<Fi> focusInFind() override {
        if (!find() || QApplication::activeWindow() != find()) return std::nullopt;
        return focusIn(find()->widgets());
    }
    bool findOpen() override { return find() && find()->isVisible(); }

  private:
    Form2* manager() const { return form_ ? form_->mapManager().data() : nullptr; }
    SaveSetupWindow* saveSetup() const { return form_ ? form_->saveSetup().data() : nullptr; }
    SetupsWindow* setups() const { return form_ ? form_->setups().data() : nullptr; }
    InstalledMapsWindow* installedMaps() const {
        return form_ ? form_->installedMaps().data() : nullptr;
    }
    FindQuake2* find() const { return form_ ? form_->findQuake2().data() : nullptr; }
    // The window the user can reach: a modal one while it is open.
    QWidget* front() const {
        if (saveSetup() && saveSetup()->isVisible()) return saveSetup();
        if (setups() && setups()->isVisible()) return setups();
        if (installedMaps() && installedMaps()->isVisible()) return installedMaps();
        if (find() && find()->isVisible()) return find();
        return form_.get();
    }
    template <class Window, class Id>
    static QWidget* in(Window* window, Id id) {
        EXPECT_NE(window, nullptr) << "the window is open";
        if (QApplication::activeWindow() != window) activate(window);
        return window->widgets().template as<QWidget>(id);
    }
    // A user reaches a control in the window it lies in.
    QWidget* inMain(C id) {
        if (QApplication::activeWindow() != form_.get()) activate(form_.get());
        return form_->widgets().as<QWidget>(id);
    }
    QWidget* inManager(M id) {
        if (QApplication::activeWindow() != manager()) activate(manager());
        return manager()->widgets().as<QWidget>(id);
    }
    static std::vector<std::string> listItems(const QListWidget* list) {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i) {
            items.push_back(list->item(i)->text().toStdString());
        }
        return items;
    }
    static void selectIn(QListWidget* list, std::string_view item) {
        const QList<QListWidgetItem*> found = list->findItems(qt(item), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item;
        list->scrollToItem(found.front());
        const QPoint centre = list->visualItemRect(found.front()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QApplication::processEvents();
    }
    static std::optional<std::string> selectedIn(const QListWidget* list) {
        const QList<QListWidgetItem*> picked = list->selectedItems();
        if (picked.isEmpty()) return std::nullopt;
        return picked.front()->text().toStdString();
    }
    static void clickOn(QWidget* w, Button button) {
        const Qt::MouseButton b = button == Button::Left    ? Qt::LeftButton
                                  : button == Button::Right ? Qt::RightButton
                                                            : Qt::MiddleButton;
        QTest::mouseClick(w, b, Qt::NoModifier, w->rect().center());
        QApplication::processEvents();
    }
    static void typeInto(QWidget* w, std::string_view text) {
        w->setFocus();
        selectAll(w);
        typeText(w, qt(text));
    }
    static std::string textOf(const QWidget* w) {
        if (const auto* box = qobject_cast<const CommandLineBox*>(w)) {
            return box->text().toStdString();
        }
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            return combo->currentText().toStdString();
        }
        if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->text().toStdString();
        ADD_FAILURE() << "no text in " << w->metaObject()->className();
        return {};
    }
    template <class Id>
    static std::optional<Id> focusIn(const FormWidgets<Id>& widgets) {
        for (const QObject* o = QApplication::focusWidget(); o; o = o->parent()) {
            if (const auto id = widgets.idOf(o)) return id;
        }
        return std::nullopt;
    }

    TempDir tmp_;
    ScratchFolder home_;
    std::unique_ptr<FileReader> files_ = makeNativeFileReader();
    MadeUpEnvironment environment_;
    IniFileStore store_{tmp_.path() / "Obrisk2" / "Obrisk2.conf"};
    std::unique_ptr<Form1> form_;
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver() {
    return std::make_unique<QtWindowDriver>();
}

}  // namespace obrisk::test
