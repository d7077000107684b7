// The main window's load and its event procedures: each gathers the controls' values and calls
// the launch logic, so that the window holds no logic of its own beyond three small behaviours.
#include "windows/qt/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include "launch/command_line.h"
#include "launch/launcher.h"
#include "windows/qt/app_icon.h"
#include "windows/qt/command_line_box.h"
#include "windows/qt/map_manager_window.h"
#include "windows/qt/option_combo_box.h"
#include "windows/qt/wrap_check_box.h"

namespace obrisk {
namespace {

CheckValue checkValue(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Checked:
            return kChecked;
        case Qt::PartiallyChecked:
            return kGrayed;
        case Qt::Unchecked:
            break;
    }
    return kUnchecked;
}

std::string text(const QComboBox* c) {
    return c->currentText().toStdString();
}

// The combo box, its text field or its open list.
bool within(const QComboBox* combo, const QWidget* w) {
    if (!w) return false;
    if (w == combo || combo->isAncestorOf(w)) return true;
    const QWidget* list = combo->view();
    return list && (w == list || list->isAncestorOf(w) || list->window() == w);
}

}  // namespace

Form1::Form1(SettingsStore& store, System& system, ShowMessage showMessage)
    : store_(store), system_(system), showMessage_(std::move(showMessage)) {
    setWindowTitle("Obrisk Launch 1.2 FINAL");
    setWindowIcon(appIcon());
    createControls();
    createMenus();
    setTabOrder();
    wireEvents();
    // A fixed single border with the system menu and close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(centralWidget()->width(),
                 centralWidget()->height() + menuBar()->sizeHint().height());
    Command1->setFocus();
}

Form1::~Form1() {
    // Controls going away move the focus and finish edits; none of that may reach the event
    // procedures of a window half destroyed.
    qApp->disconnect(this);
    for (QObject* control : findChildren<QObject*>()) control->disconnect(this);
    // The map manager is a window of its own; it goes when the main window goes.
    delete form2_.data();
}

void Form1::wireEvents() {
    connect(cmbMap, &OptionComboBox::picked, this, &Form1::cmbMap_Click);
    connect(cmbTimeL->lineEdit(), &QLineEdit::textEdited, this, &Form1::cmbTimeL_Change);
    connect(cmbTimeL, &OptionComboBox::picked, this, &Form1::cmbTimeL_Click);
    connect(cmbFragL->lineEdit(), &QLineEdit::textEdited, this, &Form1::cmbFragL_Change);
    connect(cmbFragL, &OptionComboBox::picked, this, &Form1::cmbFragL_Click);
    connect(cmbBotNum->lineEdit(), &QLineEdit::textEdited, this, &Form1::cmbBotNum_Change);
    connect(cmbBotNum, &OptionComboBox::picked, this, &Form1::cmbBotNum_Click);
    connect(cmbBotSkill->lineEdit(), &QLineEdit::textEdited, this, &Form1::cmbBotSkill_Change);
    connect(cmbBotSkill, &OptionComboBox::picked, this, &Form1::cmbBotSkill_Click);
    connect(qApp, &QApplication::focusChanged, this, &Form1::focusChanged);

    connect(chkTeamPlay, &QCheckBox::clicked, this, &Form1::chkTeamPlay_Click);
    chkTeamPlay->installEventFilter(this);
    connect(chkAutoSkill, &QCheckBox::clicked, this, &Form1::chkAutoSkill_Click);
    for (const auto& [index, box] : dmflags) {
        connect(box, &QCheckBox::clicked, this, [this, i = index] { dmflags_Click(i); });
    }

    connect(cmdSet, &QPushButton::clicked, this, &Form1::cmdSet_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(mnuFileQuit, &QAction::triggered, this, &Form1::mnuFileQuit_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &Form1::mnuHelpAbout_Click);
}

bool Form1::isOwnControl(const QWidget* w) const {
    // Menus take the focus only while they are open; that is not a move to another control.
    if (!w || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w)) return false;
    const QWidget* top = w->window();
    return top == this || (form2_ && top == form2_.data());
}

void Form1::focusChanged(QWidget* old, QWidget* now) {
    // LostFocus: the focus goes to another control of this window or into the map manager; not
    // into the combo's own list, a message box, a menu or another program, nor as a window
    // closes.
    if (closing_ || !isOwnControl(now)) return;
    const auto leaves = [&](const QComboBox* c) { return within(c, old) && !within(c, now); };
    if (leaves(cmbMap)) cmbMap_LostFocus();
    if (leaves(cmbBotNum)) cmbBotNum_LostFocus();
    if (leaves(cmbBotSkill)) cmbBotSkill_LostFocus();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // Qt hands the release to this filter before the box handles it, so the check value read
    // here is the one from before this click toggles it: the click that unchecks " Teamplay"
    // resets the count, as with the classic toolkit, where MouseUp comes before Click.
    if (watched == chkTeamPlay && event->type() == QEvent::MouseButtonRelease) {
        chkTeamPlay_MouseUp();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event) {
    closing_ = true;
    QMainWindow::closeEvent(event);
}

void Form1::Form_Load() {
    mapSlots_ = LoadMapSlots(store_);
    if (const auto unreadable = store_.readFailure()) {
        // The maps are missing for this reason; the directory write-back below fails for the
        // same one and is not told again.
        directorySaveFailing_ = true;
        const std::string text =
            "The settings in " + unreadable->subject + " could not be read: " + unreadable->reason;
        QMetaObject::invokeMethod(
            this, [this, text] { tell(text); }, Qt::QueuedConnection);
    }
    QStringList names;
    for (const std::string& name : FillMapList(mapSlots_)) names << toQt(name);
    cmbMap->addItems(names);
    cmbMap->setText("base1");  // the text as it was, now standing on its item

    const std::string dir = store_.ReadSetting(kAppName, kPathSection, kPathKey, kDefaultQuakeDir);
    txtPath->setText(toQt(dir));
    reportDirectorySave(
        store_.WriteSetting(kAppName, kPathSection, kPathKey, txtPath->text().toStdString()));
    FillCom();
}

void Form1::appendToMapList(std::string_view name) {
    const QString text = cmbMap->currentText();
    cmbMap->addItem(toQt(name));
    cmbMap->setEditText(text);
}

LaunchOptions Form1::launchOptions() const {
    LaunchOptions o;
    o.txtPath = txtPath->text().toStdString();
    o.cmbMap = text(cmbMap);
    o.cmbTimeL = text(cmbTimeL);
    o.cmbFragL = text(cmbFragL);
    o.chkTeamPlay = checkValue(chkTeamPlay);
    o.cmbBotNum = text(cmbBotNum);
    o.cmbBotSkill = text(cmbBotSkill);
    o.chkAutoSkill = checkValue(chkAutoSkill);
    o.chkClose = checkValue(chkClose);
    for (const auto& [index, box] : dmflags) o.dmflags[index] = checkValue(box);
    return o;
}

void Form1::flags(const LaunchOptions& options) {
    perFlag_ = obrisk::flags(options.dmflags);
    total_ = DmflagsTotal(perFlag_);
}

void Form1::FillCom() {
    const Composition c = obrisk::FillCom(launchOptions(), store_);
    perFlag_ = c.perFlag;
    total_ = c.total;
    txtComLine->setPlainText(toQt(c.commandLine));
    composedDirectory_ = c.directory;
    reportDirectorySave(c.directorySaved);
}

void Form1::reportDirectorySave(const Outcome& saved) {
    // Said once when saving starts to fail, not at every keystroke; the box comes after the
    // event that composed the line has finished, so no focus change happens inside it.
    if (saved.ok() || directorySaveFailing_) {
        directorySaveFailing_ = !saved.ok();
        return;
    }
    directorySaveFailing_ = true;
    const std::string text = "The Quake II directory could not be saved in the settings: \"" +
                             saved.failure().subject + "\": " + saved.failure().reason;
    QMetaObject::invokeMethod(
        this, [this, text] { tell(text); }, Qt::QueuedConnection);
}

void Form1::tell(std::string_view text) {
    showMessage_(this, toQt(text));
}

void Form1::cmbMap_Click() {
    FillCom();
    lblCTF->setVisible(cmbMap->currentText().contains(QLatin1String("ctf"), Qt::CaseSensitive));
}
void Form1::cmbMap_LostFocus() {
    FillCom();
}
void Form1::cmbTimeL_Change() {
    FillCom();
}
void Form1::cmbTimeL_Click() {
    FillCom();
}
void Form1::cmbFragL_Change() {
    FillCom();
}
void Form1::cmbFragL_Click() {
    FillCom();
}
void Form1::cmbBotNum_Change() {
    FillCom();
}
void Form1::cmbBotNum_Click() {
    FillCom();
}
void Form1::cmbBotNum_LostFocus() {
    FillCom();
}
void Form1::cmbBotSkill_Change() {
    FillCom();
}
void Form1::cmbBotSkill_Click() {
    FillCom();
}
void Form1::cmbBotSkill_LostFocus() {
    FillCom();
}
void Form1::chkTeamPlay_Click() {
    FillCom();
}

void Form1::chkTeamPlay_MouseUp() {
    if (isSet(checkValue(chkTeamPlay))) {
        cmbBotNum->setText("0");
        cmbBotNum_Change();  // setting the text by program raises its Change
    }
    FillCom();
}

void Form1::chkAutoSkill_Click() {
    FillCom();
    cmbBotSkill->setEnabled(!isSet(checkValue(chkAutoSkill)));
}

void Form1::dmflags_Click(std::int16_t) {
    FillCom();
}
void Form1::cmdSet_Click() {
    FillCom();
}

void Form1::Command1_Click() {
    const LaunchOptions options = launchOptions();
    flags(options);
    const std::string message =
        LaunchGame(options, txtComLine->text().toStdString(), composedDirectory_, system_);
    if (!message.empty()) tell(message);
}

void Form1::Command2_Click() {
    if (!form2_) {
        QPointer<Form1> main = this;
        form2_ = new Form2(
            store_,
            [main](std::string_view name) {
                if (main) main->appendToMapList(name);
            },
            showMessage_);
    }
    form2_->show();
    form2_->raise();
    form2_->activateWindow();
}

void Form1::openInEditor(std::string_view file) {
    const std::string message = OpenInEditor(txtPath->text().toStdString(), file, system_);
    if (!message.empty()) tell(message);
}

void Form1::Command3_Click() {
    openInEditor(kReadmeFile);
}
void Form1::Command4_Click() {
    openInEditor(kBotsFile);
}
void Form1::Command5_Click() {
    openInEditor(kMapsFile);
}

void Form1::mnuFileQuit_Click() {
    system_.endProgram();
}

QString Form1::aboutText() {
    return QStringLiteral(
        "Obrisk Launch sets up Quake II games against the Obrisk bots and starts them.  "
        "I pitty the fool who don't use O-Launch! Please send bug reports to the Obrisk Launch "
        "maintainers through the project's issue tracker. This is version 1.2 --sucka!");
}

void Form1::mnuHelpAbout_Click() {
    showMessage_(this, aboutText());
}

}  // namespace obrisk
