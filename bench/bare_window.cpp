// The yardstick for the launcher's start-up: a window of stock Qt widgets in the launcher's
// exact layout (each control in its frame, at its twips place, with the same texts, lists, font
// and menus), with none of the launcher's settings, logic or painting of its own.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "bench/stock_layout.h"

namespace {

// Both ends are included: numbers(10, 120, 10) gives the twelve entries 10 to 120. A from above to
// gives an empty list, and step must be positive for the loop to end.
QStringList numbers(int from, int to, int step = 1) {
    QStringList list;
    for (int i = from; i <= to; i += step) list << QString::number(i);
    return list;
}

// The order matters: setEditText needs the line edit that setEditable makes, and it follows
// addItems because filling an empty box selects the first entry. The limit boxes would otherwise
// show 10 in place of 0, which is not in their list.
QComboBox* combo(QWidget* parent, const QStringList& items, const char* text) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(8);
    c->addItems(items);
    c->setEditText(text);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Set before any widget exists, so that they all start with this font. At 96 dpi 8 points are
    // 8 * 96 / 72 = 10.7 pixels.
    QApplication::setFont(QFont("Liberation Sans", 8));
    QMainWindow window;
    window.setWindowTitle("Bare Window");
    const bench::StockLayout layout(window);
    // The placed widget comes back with its own type, so that setCursor or setChecked can be
    // chained on it.
    const auto at = [&](auto* w, int left, int top, int width, int height) {
        return layout.at(w, left, top, width, height);
    };
    QWidget* client = layout.client();

    const auto frame = [](QWidget* parent, const char* title) {
        return new QGroupBox(title, parent);
    };
    // The frames come first, as other controls are made with them as parents. Places count from
    // the window, not from the parent: the map box at 720, 480 belongs 120 twips right of and 240
    // below this frame's corner at 600, 240.
    auto* frame2 = at(frame(client, "Map"), 600, 240, 1212, 612);
    auto* frame6 = at(frame(client, "# of Bots"), 1920, 240, 852, 612);
    auto* frame3 = at(frame(client, "Bot Skill"), 2880, 240, 852, 612);
    auto* frame5 = at(frame(client, "Toggles"), 4080, 120, 1932, 2052);
    auto* frame7 = at(frame(frame5, " "), 4320, 360, 1572, 1212);
    auto* frame9 = at(frame(client, "TimeLimit"), 600, 840, 1812, 492);
    auto* frame10 = at(frame(client, "FragLimit"), 2520, 840, 1452, 492);
    auto* frame1 = at(frame(client, "Quake II Directory"), 600, 1320, 3132, 732);
    auto* frame4 = at(frame(client,
                            "Current Command Line (You may edit this box if you want to "
                            "add/change things by hand)"),
                      120, 2760, 6972, 1092);
    auto* frame8 = at(frame(client, "Options (dmflags)"), 360, 3960, 6732, 2652);
    auto* frame11 = at(frame(frame8, "CTF options"), 1920, 5640, 4452, 852);

    at(new QPushButton("LAUNCH!", client), 120, 360, 252, 1692)->setCursor(Qt::CrossCursor);
    QStringList maps;
    // Made-up names, map0 to map89, fill the list; base1 is not among them and stands only in the
    // edit field.
    for (int i = 0; i < 90; ++i) maps << QString("map%1").arg(i);
    at(combo(frame2, maps, "base1"), 720, 480, 972, 288);
    at(combo(frame6, numbers(0, 24), "0"), 2040, 480, 612, 288);
    at(combo(frame3, numbers(0, 3), "1"), 3000, 480, 612, 288);
    at(new QCheckBox(" Teamplay", frame5), 4320, 360, 1212, 492);
    at(new QLabel("Players per Team", frame7), 4440, 840, 1332, 252);
    at(combo(frame7, numbers(1, 12), "2"), 4680, 1080, 492, 288);
    at(new QCheckBox("Bot Auto Skill", frame5), 4320, 1680, 1212, 372);
    at(new QPushButton("Add / Remove Maps", client), 6240, 240, 1212, 492);
    at(new QPushButton("Edit bots.cfg", client), 6240, 840, 1212, 252);
    at(new QPushButton("Edit Maps.txt", client), 6240, 1200, 1212, 252);
    at(new QPushButton("View Obrisk Bot Readme.txt", client), 6240, 1560, 1212, 612);
    at(combo(frame9, numbers(10, 120, 10), "0"), 1800, 960, 492, 288);
    at(combo(frame10, numbers(10, 120, 10), "0"), 3360, 960, 492, 288);
    at(new QLineEdit("c:\\quake2\\", frame1), 960, 1560, 1812, 372);
    at(new QPushButton("Set", frame1), 3000, 1560, 492, 372);
    at(new QCheckBox("Close on Launch", client), 1080, 2160, 1692, 252)->setChecked(true);
    // An explicit hide outlasts window.show(), which brings up only the children not hidden this
    // way.
    at(new QLabel("Obrisk Will Start in CTF Mode!", client), 720, 2520, 2172, 252)->hide();
    auto* line = at(new QPlainTextEdit(frame4), 240, 3120, 6732, 612);
    // Without wrapping the command stays on one line, and the fixed scroll bar policies keep the
    // room for text the same whatever its length.
    line->setLineWrapMode(QPlainTextEdit::NoWrap);
    line->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    line->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    line->setPlainText(
        "c:\\quake2\\quake2.exe +set basedir c:\\quake2\\ +set gamedir obrisk +set game obrisk "
        "+timelimit 0 +fraglimit 0 +teamplay 0 +set bot_num 0 +skill 1 +dmflags 0 "
        "+bot_auto_skill 0 +map base1");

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
        // The parent must be the frame the place lies in: Armor Protect, 4800 to 5772 across and
        // 5880 to 6252 down, fits within frame11's 1920 to 6372 and 5640 to 6492.
        at(new QCheckBox(f.caption, f.ctf ? frame11 : frame8), f.left, f.top, f.width, f.height);
    }
    // The hint is read once and then fixed, so whatever can change it has to be done before this.
    window.setFixedSize(window.sizeHint());
    window.show();
    // Returns once the window is closed. Being declared after app, the window is destroyed before
    // it and deletes its child widgets.
    return QApplication::exec();
}
