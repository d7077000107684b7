// The main window's controls in their places and initial states, its menus and its tab order.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <algorithm>

#include "windows/qt/caption_button.h"
#include "windows/qt/caption_fit.h"
#include "windows/qt/classic_frame.h"
#include "windows/qt/command_line_box.h"
#include "windows/qt/main_window.h"
#include "windows/qt/option_combo_box.h"
#include "windows/qt/twips.h"
#include "windows/qt/wrap_check_box.h"

namespace obrisk {
namespace {

inline constexpr int kClientWidth = 7680;
inline constexpr int kClientHeight = 7308;

// Where each dmflags box stands; the last three lie in the "CTF options" frame.
struct DmflagsPlace {
    std::int16_t index;
    Twips at;
};
inline constexpr DmflagsPlace kDmflagsPlaces[] = {
    {1, {480, 4200, 1092, 372}},     {2, {480, 4560, 1332, 372}},
    {16, {480, 4920, 1092, 372}},    {128, {480, 5400, 1092, 372}},
    {4096, {480, 5760, 1092, 372}},  {6, {480, 6120, 1092, 372}},
    {512, {2040, 4080, 1092, 372}},  {1024, {2040, 4560, 1092, 372}},
    {256, {2040, 5040, 1092, 372}},  {32, {3360, 4200, 972, 372}},
    {64, {3360, 4680, 1092, 372}},   {2048, {3360, 5160, 1092, 372}},
    {8192, {4680, 4200, 1092, 372}}, {16384, {4680, 4560, 1092, 372}},
    {8, {4680, 5040, 1092, 372}},    {4, {5880, 4200, 1092, 372}},
    {71, {2040, 6000, 1092, 372}},   {72, {3240, 5880, 1452, 492}},
    {70, {4800, 5880, 972, 372}},
};

inline constexpr std::int16_t kDmflagsTabOrder[] = {1,   2,  8,  4,    256,   4096, 2048, 1024,
                                                    512, 64, 16, 8192, 16384, 6,    128,  32};
inline constexpr std::int16_t kCtfTabOrder[] = {71, 70, 72};

bool inCtfFrame(std::int16_t index) {
    return std::find(std::begin(kCtfTabOrder), std::end(kCtfTabOrder), index) !=
           std::end(kCtfTabOrder);
}

QString captionOf(std::int16_t index) {
    for (const auto& row : DmflagsTable) {
        if (row.controlIndex == index) return toQt(row.caption);
    }
    return {};
}

// Twips are measured from the client area, also for a control that lies within a frame.
void placeOn(QWidget* client, QWidget* w, const Twips& at) {
    QRect r = fromTwips(at);
    r.moveTopLeft(w->parentWidget()->mapFrom(client, r.topLeft()));
    w->setGeometry(r);
}

ClassicFrame* frame(QWidget* client, QWidget* parent, const QString& title, const Twips& at) {
    auto* f = new ClassicFrame(title, parent);
    placeOn(client, f, at);
    return f;
}

OptionComboBox* combo(QWidget* client, QWidget* parent, const QString& accessible,
                      const QStringList& items, const QString& text, const Twips& at) {
    auto* c = new OptionComboBox(parent);
    c->setMaxVisibleItems(8);
    c->addItems(items);
    c->setText(text);
    c->setAccessibleName(accessible);
    placeOn(client, c, at);
    return c;
}

QStringList numbers(int from, int to, int step = 1) {
    QStringList list;
    for (int i = from; i <= to; i += step) list << QString::number(i);
    return list;
}

}  // namespace

void Form1::createControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(px(kClientWidth), px(kClientHeight));
    setCentralWidget(client);

    // Each control is a child of the frame it lies within, so that it is drawn on top of it and
    // a screen reader finds it there.
    Frame2 = frame(client, client, "Map", {600, 240, 1212, 612});
    Frame6 = frame(client, client, "# of Bots", {1920, 240, 852, 612});
    Frame3 = frame(client, client, "Bot Skill", {2880, 240, 852, 612});
    Frame5 = frame(client, client, "Toggles", {4080, 120, 1932, 2052});
    // A blank caption leaves the top edge unbroken; " Teamplay" stands on it.
    Frame7 = frame(client, Frame5, " ", {4320, 360, 1572, 1212});
    Frame7->setAccessibleName("Teamplay");
    Frame9 = frame(client, client, "TimeLimit", {600, 840, 1812, 492});
    Frame10 = frame(client, client, "FragLimit", {2520, 840, 1452, 492});
    Frame1 = frame(client, client, "Quake II Directory", {600, 1320, 3132, 732});
    Frame4 = frame(client, client,
                   "Current Command Line (You may edit this box if you want to add/change "
                   "things by hand)",
                   {120, 2760, 6972, 1092});
    Frame8 = frame(client, client, "Options (dmflags)", {360, 3960, 6732, 2652});
    Frame11 = frame(client, Frame8, "CTF options", {1920, 5640, 4452, 852});

    Command1 = new CaptionButton("LAUNCH!", CaptionButton::Caption::Stacked, client);
    Command1->setCursor(Qt::CrossCursor);
    place(Command1, {120, 360, 252, 1692});

    cmbMap = combo(client, Frame2, "Map", {}, "base1", {720, 480, 972, 288});
    cmbBotNum = combo(client, Frame6, "# of Bots", numbers(0, 24), "0", {2040, 480, 612, 288});
    cmbBotSkill = combo(client, Frame3, "Bot Skill", numbers(0, 3), "1", {3000, 480, 612, 288});

    chkTeamPlay = new WrapCheckBox(" Teamplay", Frame5);
    chkTeamPlay->setCoversFrameEdge(true);
    placeOn(client, chkTeamPlay, {4320, 360, 1212, 492});
    Label2 = new QLabel("Players per Team", Frame7);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeOn(client, Label2, {4440, 840, 1332, 252});
    Combo1 = combo(client, Frame7, "Players per Team", numbers(1, 12), "2", {4680, 1080, 492, 288});
    Label2->setBuddy(Combo1);
    chkAutoSkill = new WrapCheckBox("Bot Auto Skill", Frame5);
    placeOn(client, chkAutoSkill, {4320, 1680, 1212, 372});

    Command2 = new CaptionButton("Add / Remove Maps", CaptionButton::Caption::Wrapped, client);
    place(Command2, {6240, 240, 1212, 492});
    Command4 = new CaptionButton("Edit bots.cfg", CaptionButton::Caption::Wrapped, client);
    place(Command4, {6240, 840, 1212, 252});
    Command5 = new CaptionButton("Edit Maps.txt", CaptionButton::Caption::Wrapped, client);
    place(Command5, {6240, 1200, 1212, 252});
    Command3 =
        new CaptionButton("View Obrisk Bot Readme.txt", CaptionButton::Caption::Wrapped, client);
    place(Command3, {6240, 1560, 1212, 612});

    const QStringList limits = numbers(10, 120, 10);
    cmbTimeL = combo(client, Frame9, "TimeLimit", limits, "0", {1800, 960, 492, 288});
    cmbFragL = combo(client, Frame10, "FragLimit", limits, "0", {3360, 960, 492, 288});

    txtPath = new QLineEdit(Frame1);
    txtPath->setAccessibleName("Quake II Directory");
    placeOn(client, txtPath, {960, 1560, 1812, 372});
    cmdSet = new CaptionButton("Set", CaptionButton::Caption::Wrapped, Frame1);
    placeOn(client, cmdSet, {3000, 1560, 492, 372});

    chkClose = new WrapCheckBox("Close on Launch", client);
    chkClose->setChecked(true);
    place(chkClose, {1080, 2160, 1692, 252});

    lblCTF = new QLabel("Obrisk Will Start in CTF Mode!", client);
    lblCTF->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette red = lblCTF->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblCTF->setPalette(red);
    lblCTF->hide();
    place(lblCTF, {720, 2520, 2172, 252});
    fitLabel(lblCTF);

    txtComLine = new CommandLineBox(Frame4);
    txtComLine->setAccessibleName("Current Command Line");
    placeOn(client, txtComLine, {240, 3120, 6732, 612});

    for (const auto& [index, at] : kDmflagsPlaces) {
        auto* box = new WrapCheckBox(captionOf(index), inCtfFrame(index) ? Frame11 : Frame8);
        placeOn(client, box, at);
        dmflags[index] = box;
    }

    // No button is a default or cancel button: Enter and Escape act on the focused control.
    for (auto* b : client->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void Form1::createMenus() {
    mnuFile = menuBar()->addMenu("&File");
    mnuFileQuit = mnuFile->addAction("&Quit");
    mnuHelp = menuBar()->addMenu("&Help");
    mnuHelpAbout = mnuHelp->addAction("&About");
}

void Form1::setTabOrder() {
    std::vector<QWidget*> order{Command1, txtPath,   cmbMap,      cmbBotSkill,  txtComLine,
                                cmdSet,   cmbBotNum, chkTeamPlay, chkAutoSkill, Combo1};
    for (const auto i : kDmflagsTabOrder) order.push_back(dmflags.at(i));
    for (QWidget* w : {static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(cmbTimeL),
                       static_cast<QWidget*>(cmbFragL), static_cast<QWidget*>(Command5)}) {
        order.push_back(w);
    }
    for (const auto i : kCtfTabOrder) order.push_back(dmflags.at(i));
    order.push_back(chkClose);
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace obrisk
