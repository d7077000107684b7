// The yardstick for the launcher's start-up: a bare Qt window with the same controls and the
// same texts, built the same way (in code, placed by geometry, the same font), with none of the
// launcher's settings, logic or painting of its own.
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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont("Liberation Sans", 8));
    QMainWindow window;
    window.setWindowTitle("Bare Window");
    auto* client = new QWidget(&window);
    client->setFixedSize(512, 487);
    window.setCentralWidget(client);
    window.menuBar()->addMenu("&File")->addAction("&Quit");
    window.menuBar()->addMenu("&Help")->addAction("&About");

    int slot = 0;
    const auto place = [&](QWidget* w) {
        w->setGeometry(8 + (slot % 6) * 84, 8 + (slot / 6) * 38, 80, 34);
        ++slot;
    };
    for (const char* title :
         {"Map", "# of Bots", "Bot Skill", "Toggles", " ", "TimeLimit", "FragLimit",
          "Quake II Directory",
          "Current Command Line (You may edit this box if you want to add/change things by hand)",
          "Options (dmflags)", "CTF options"}) {
        place(new QGroupBox(title, client));
    }
    for (const char* caption : {"LAUNCH!", "Add / Remove Maps", "Edit bots.cfg", "Edit Maps.txt",
                                "View Obrisk Bot Readme.txt", "Set"}) {
        place(new QPushButton(caption, client));
    }
    QStringList maps, numbers;
    for (int i = 0; i < 90; ++i) maps << QString("map%1").arg(i);
    for (int i = 0; i < 25; ++i) numbers << QString::number(i);
    for (const QStringList& items : {maps, numbers, numbers.mid(0, 4), numbers.mid(1, 12),
                                     numbers.mid(10, 12), numbers.mid(10, 12)}) {
        auto* c = new QComboBox(client);
        c->setEditable(true);
        c->addItems(items);
        place(c);
    }
    for (const char* caption :
         {" Teamplay",       "Bot Auto Skill",      "Close on Launch",   "No Health",
          "No Powerups",     "Weapons Stay",        "No Falling Damage", "Instant Powerups",
          "Same Map",        "Teams By Skin",       "Teams by Model",    "No Friendly Fire",
          "Spawn Farthest",  "Force Respawn",       "No Armor",          "Allow Exit",
          "Infinite Ammo",   "Quad Drop",           "Fixed FOV",         "Armor Protect",
          "CTF Forced Join", "CTF No Tech Powerups"}) {
        place(new QCheckBox(caption, client));
    }
    for (const char* text : {"Players per Team", "Obrisk Will Start in CTF Mode!"}) {
        place(new QLabel(text, client));
    }
    place(new QLineEdit("c:\\quake2\\", client));
    place(new QPlainTextEdit(
        "c:\\quake2\\quake2.exe +set basedir c:\\quake2\\ +set gamedir obrisk +set game obrisk "
        "+timelimit 0 +fraglimit 0 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 0 "
        "+bot_auto_skill 0 +map base1",
        client));
    window.setFixedSize(window.sizeHint());
    window.show();
    return QApplication::exec();
}
