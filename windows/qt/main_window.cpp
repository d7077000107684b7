// The main window put together: its controls from the description, their events handed to the
// main window's procedures, the fixed frame, the one map manager beside it and the setups
// windows over it.
#include "windows/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "windows/qt/app_icon.h"
#include "windows/qt/classic_frame.h"
#include "windows/qt/command_line_box.h"
#include "windows/qt/find_window.h"
#include "windows/qt/installed_maps_window.h"
#include "windows/qt/map_manager_window.h"
#include "windows/qt/option_combo_box.h"
#include "windows/qt/save_setup_window.h"
#include "windows/qt/setups_window.h"
#include "windows/qt/start_follower.h"
#include "windows/qt/twips.h"
#include "windows/qt/wrap_check_box.h"

namespace obrisk {

using C = forms::Form1Control;

MainWindowHost::MainWindowHost(const FormWidgets<C>& widgets, Form1& window,
                               ShowMessage showMessage, AskYesNo askYesNo)
    : QtFormHost(widgets, &window, std::move(showMessage)),
      window_(window),
      askYesNo_(std::move(askYesNo)) {}

bool MainWindowHost::isMapManagerOpen() const {
    return window_.mapManager() != nullptr;
}

void MainWindowHost::openMapManager(std::function<void(std::string_view)> append) {
    window_.openMapManager(std::move(append));
}

void MainWindowHost::raiseMapManager() {
    Form2* f2 = window_.mapManager();
    f2->show();
    f2->raise();
    f2->activateWindow();
}

bool MainWindowHost::isOpen() const {
    return window_.isVisible();
}

void MainWindowHost::hideWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        hidden_.emplace_back(w);
        w->hide();
    }
}

void MainWindowHost::showWindows() {
    for (const auto& w : hidden_) {
        if (w) w->show();
    }
    hidden_.clear();
    window_.raise();
    window_.activateWindow();
}

void MainWindowHost::followStarts() {
    window_.followStarts();
}

bool MainWindowHost::askYesNo(std::string_view text) {
    return askYesNo_(&window_, toQt(text));
}

void MainWindowHost::openSaveSetup(std::string optionsText) {
    window_.openSaveSetup(std::move(optionsText));
}

void MainWindowHost::openSetups(std::function<void(std::string_view)> load) {
    window_.openSetups(std::move(load));
}

void MainWindowHost::openFindQuake2(std::function<void(std::string_view, const WineChoice&)> use) {
    window_.openFindQuake2(std::move(use));
}

void MainWindowHost::openInstalledMaps(forms::InstalledMapsLinks links) {
    window_.openInstalledMaps(std::move(links));
}

void MainWindowHost::reloadMapManager() {
    if (Form2* f2 = window_.mapManager()) f2->Form_Load();
}

namespace {

const UserEnvironment& nativeEnvironment() {
    static const std::unique_ptr<UserEnvironment> environment = makeNativeUserEnvironment();
    return *environment;
}

}  // namespace

Form1::Form1(SettingsStore& store, System& system, ShowMessage showMessage, AskYesNo askYesNo,
             RunModal runModal, const UserEnvironment* environment)
    : store_(store),
      system_(system),
      environment_(environment ? *environment : nativeEnvironment()),
      showMessage_(showMessage),
      askYesNo_(std::move(askYesNo)),
      runModal_(std::move(runModal)),
      widgets_(forms::form1(), makeClient(), menuBar()),
      host_(widgets_, *this, showMessage, askYesNo_),
      procedures_(host_, store, system),
      events_(
          widgets_, [this](C id, forms::Event event) { procedures_.raise(id, event); },
          [this](const QWidget* w) { return focusWent(w); }) {
    const auto& form = forms::form1();
    setWindowTitle(toQt(form.caption));
    setWindowIcon(appIcon());
    // A fixed single border with the system menu and close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(centralWidget()->width(),
                 centralWidget()->height() + menuBar()->sizeHint().height());
    host_.setFocus(form.initialFocus);
    follower_ = new StartFollower(
        this, [this] { return procedures_.waitSet(); }, [this] { procedures_.startNews(); });
}

void Form1::followStarts() {
    follower_->refresh();
}

Form1::~Form1() {
    // Controls going away move the focus and finish edits; none of that may reach the event
    // procedures of a window half destroyed.
    events_.stop();
    // The map manager is a window of its own; it goes when the main window goes. The modal
    // windows go before the procedures they hand a Load to.
    delete form2_.data();
    delete saveSetup_.data();
    delete setups_.data();
    delete installedMaps_.data();
    delete find_.data();
}

QWidget* Form1::makeClient() {
    auto* client = new QWidget(this);
    client->setFixedSize(px(forms::form1().clientWidth), px(forms::form1().clientHeight));
    setCentralWidget(client);
    return client;
}

forms::FocusWent Form1::focusWent(const QWidget* w) const {
    using W = forms::FocusWent;
    if (closing_) return W::WindowClosing;
    if (!w) return W::OtherProgram;
    if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w)) return W::Menu;
    const QWidget* top = w->window();
    if (top == this) return W::OtherControl;
    if (top == form2_.data() || top == saveSetup_.data() || top == setups_.data() ||
        top == installedMaps_.data() || top == find_.data()) {
        return W::OtherForm;
    }
    return qobject_cast<const QMessageBox*>(top) ? W::MessageBox : W::OtherProgram;
}

void Form1::closeEvent(QCloseEvent* event) {
    procedures_.Form_Unload();
    closing_ = true;
    QMainWindow::closeEvent(event);
}

void Form1::Form_Load() {
    procedures_.Form_Load();
}

void Form1::appendToMapList(std::string_view name) {
    procedures_.appendToMapList(name);
}

void Form1::openMapManager(std::function<void(std::string_view)> append) {
    form2_ = new Form2(store_, std::move(append), showMessage_);
    form2_->show();
    form2_->raise();
    form2_->activateWindow();
}

void Form1::openSaveSetup(std::string optionsText) {
    saveSetup_ = new SaveSetupWindow(this, store_, std::move(optionsText), showMessage_, askYesNo_);
    runModal_(*saveSetup_);
}

void Form1::openSetups(std::function<void(std::string_view)> load) {
    setups_ = new SetupsWindow(this, store_, std::move(load), showMessage_, askYesNo_);
    runModal_(*setups_);
}

void Form1::openInstalledMaps(forms::InstalledMapsLinks links) {
    installedMaps_ =
        new InstalledMapsWindow(this, store_, system_, std::move(links), showMessage_, askYesNo_);
    runModal_(*installedMaps_);
}

void Form1::openFindQuake2(std::function<void(std::string_view, const WineChoice&)> use) {
    find_ = new FindQuake2(this, forms::MakeLinuxFindSearch(system_.files(), environment_, store_),
                           std::move(use), showMessage_, askYesNo_);
    runModal_(*find_);
}

QString Form1::aboutText() {
    return toQt(forms::Form1Procedures::aboutText());
}

}  // namespace obrisk
