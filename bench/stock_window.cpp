// The plainest window of stock Qt widgets that the launcher's main window could be: the same
// controls, texts, lists, places, font and menus, each made, placed and shown in the fewest
// calls Qt offers, with no helper of the project's. It checks `bare_window`, the yardstick of
// the start-up benchmark, which must start no later than this.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Pixels at 96 dots per inch, relative to the parent.
QRect at(int left, int top, int width, int height, int parentLeft = 0, int parentTop = 0) {
    const auto px = [](int twips) { return qRound(twips / 15.0); };
    return QRect(px(left) - px(parentLeft), px(top) - px(parentTop), px(width), px(height));
}

QComboBox* combo(QWidget* parent, int from, int to, int step, const char* text) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    for (int i = from; i <= to; i += step) c->addItem(QString::number(i));
    c->setEditText(text);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont("Liberation Sans", 8));
    QMainWindow window;
    window.setWindowTitle("Stock Window");
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("&Remember Options")->setCheckable(true);
    file->addAction("Save Setup &As...");
    file->addAction("&Setups...");
    file->addAction("&Find Quake II...");
    file->addAction("Installed &Maps...");
    file->addSeparator();
    file->addAction("&Quit");
    window.menuBar()->addMenu("&Help")->addAction("&About");
    auto* client = new QWidget;
    client->setFixedSize(512, 487);
    window.setCentralWidget(client);

    auto* frame2 = new QGroupBox("Map", client);
    frame2->setGeometry(at(600, 240, 1212, 612));
    auto* frame6 = new QGroupBox("# of Bots", client);
    frame6->setGeometry(at(1920, 240, 852, 612));
    auto* frame3 = new QGroupBox("Bot Skill", client);
    frame3->setGeometry(at(2880, 240, 852, 612));
    auto* frame5 = new QGroupBox("Toggles", client);
    frame5->setGeometry(at(4080, 120, 1932, 2052));
    auto* frame7 = new QGroupBox(" ", frame5);
    frame7->setGeometry(at(4320, 360, 1572, 1212, 4080, 120));
    auto* frame9 = new QGroupBox("TimeLimit", client);
    frame9->setGeometry(at(600, 840, 1812, 492));
    auto* frame10 = new QGroupBox("FragLimit", client);
    frame10->setGeometry(at(2520, 840, 1452, 492));
    auto* frame1 = new QGroupBox("Quake II Directory", client);
    frame1->setGeometry(at(600, 1320, 3132, 732));
    auto* frame4 = new QGroupBox(
        "Current Command Line (You may edit this box if you want to add/change things by hand)",
        client);
    frame4->setGeometry(at(120, 2760, 6972, 1092));
    auto* frame8 = new QGroupBox("Options (dmflags)", client);
    frame8->setGeometry(at(360, 3960, 6732, 2652));
    auto* frame11 = new QGroupBox("CTF options", frame8);
    frame11->setGeometry(at(1920, 5640, 4452, 852, 360, 3960));

    auto* launch = new QPushButton("LAUNCH!", client);
    launch->setGeometry(at(120, 360, 252, 1692));
    launch->setCursor(Qt::CrossCursor);
    auto* map = new QComboBox(frame2);
    map->setEditable(true);
    for (int i = 0; i < 90; ++i) map->addItem(QString("map%1").arg(i));
    map->setEditText("base1");
    map->setGeometry(at(720, 480, 972, 288, 600, 240));
    combo(frame6, 0, 24, 1, "0")->setGeometry(at(2040, 480, 612, 288, 1920, 240));
    combo(frame3, 0, 3, 1, "1")->setGeometry(at(3000, 480, 612, 288, 2880, 240));
    (new QCheckBox(" Teamplay", frame5))->setGeometry(at(4320, 360, 1212, 492, 4080, 120));
    (new QLabel("Players per Team", frame7))->setGeometry(at(4440, 840, 1332, 252, 4320, 360));
    combo(frame7, 1, 12, 1, "2")->setGeometry(at(4680, 1080, 492, 288, 4320, 360));
    (new QCheckBox("Bot Auto Skill", frame5))->setGeometry(at(4320, 1680, 1212, 372, 4080, 120));
    (new QPushButton("Add / Remove Maps", client))->setGeometry(at(6240, 240, 1212, 492));
    (new QPushButton("Edit bots.cfg", client))->setGeometry(at(6240, 840, 1212, 252));
    (new QPushButton("Edit Maps.txt", client))->setGeometry(at(6240, 1200, 1212, 252));
    (new QPushButton("View Obrisk Bot Readme.txt", client))->setGeometry(at(6240, 1560, 1212, 612));
    combo(frame9, 10, 120, 10, "0")->setGeometry(at(1800, 960, 492, 288, 600, 840));
    combo(frame10, 10, 120, 10, "0")->setGeometry(at(3360, 960, 492, 288, 2520, 840));
    (new QLineEdit("c:\\quake2\\", frame1))->setGeometry(at(960, 1560, 1812, 372, 600, 1320));
    (new QPushButton("Set", frame1))->setGeometry(at(3000, 1560, 492, 372, 600, 1320));
    auto* close = new QCheckBox("Close on Launch", client);
    close->setGeometry(at(1080, 2160, 1692, 252));
    close->setChecked(true);
    auto* ctf = new QLabel("Obrisk Will Start in CTF Mode!", client);
    ctf->setGeometry(at(720, 2520, 2172, 252));
    ctf->hide();
    auto* line = new QPlainTextEdit(
        "c:\\quake2\\quake2.exe +set basedir c:\\quake2\\ +set gamedir obrisk +set game obrisk "
        "+timelimit 0 +fraglimit 0 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 0 "
        "+bot_auto_skill 0 +map base1",
        frame4);
    line->setLineWrapMode(QPlainTextEdit::NoWrap);
    line->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    line->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    line->setGeometry(at(240, 3120, 6732, 612, 120, 2760));

    const struct {
        const char* caption;
        int left, top, width, height;
        bool ctf;
    } flags[] = {
        {"No Health", 480, 4200, 1092, 372, false},
        {"No Powerups", 480, 4560, 1332, 372, false},
        {"Instant Powerups", 480, 4920, 1092, 372, false},
        {"Teams by Model", 480, 5400, 1092, 372, false},
        {"Allow Exit", 480, 5760, 1092, 372, false},
        {"Fixed FOV", 480, 6120, 1092, 372, false},
        {"Spawn Farthest", 2040, 4080, 1092, 372, false},
        {"Force Respawn", 2040, 4560, 1092, 372, false},
        {"No Friendly Fire", 2040, 5040, 1092, 372, false},
        {"Same Map", 3360, 4200, 972, 372, false},
        {"Teams By Skin", 3360, 4680, 1092, 372, false},
        {"No Armor", 3360, 5160, 1092, 372, false},
        {"Infinite Ammo", 4680, 4200, 1092, 372, false},
        {"Quad Drop", 4680, 4560, 1092, 372, false},
        {"No Falling Damage", 4680, 5040, 1092, 372, false},
        {"Weapons Stay", 5880, 4200, 1092, 372, false},
        {"CTF Forced Join", 2040, 6000, 1092, 372, true},
        {"CTF No Tech Powerups", 3240, 5880, 1452, 492, true},
        {"Armor Protect", 4800, 5880, 972, 372, true},
    };
    for (const auto& f : flags) {
        auto* box = new QCheckBox(f.caption, f.ctf ? frame11 : frame8);
        box->setGeometry(f.ctf ? at(f.left, f.top, f.width, f.height, 1920, 5640)
                               : at(f.left, f.top, f.width, f.height, 360, 3960));
    }
    window.show();
    return QApplication::exec();
}
