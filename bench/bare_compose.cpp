// The yardstick for a keystroke in TimeLimit: stock Qt widgets where the launcher has TimeLimit
// and the command line box (same frames, places, font and box settings), composing the same line
// through the same store at each text change, with none of the launcher's own controls or logic.
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QMainWindow>
#include <QPlainTextEdit>

#include "bench/stock_layout.h"
#include "launch/command_line.h"
#include "settings/user_store.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont("Liberation Sans", 8));
    const auto store = obrisk::MakeUserSettingsStore();
    // What the launcher reads from its controls at the first start.
    obrisk::LaunchOptions options{
        .txtPath = store->ReadSetting(obrisk::kAppName, obrisk::kPathSection, obrisk::kPathKey,
                                      obrisk::kDefaultQuakeDir),
        .cmbMap = "base1",
        .cmbTimeL = "0",
        .cmbFragL = "0",
        .chkTeamPlay = obrisk::kUnchecked,
        .cmbBotNum = "0",
        .cmbBotSkill = "1",
        .chkAutoSkill = obrisk::kUnchecked,
        .chkClose = obrisk::kChecked,
        .dmflags = {}};
    for (const auto& row : obrisk::DmflagsTable)
        options.dmflags[row.controlIndex] = obrisk::kUnchecked;

    QMainWindow window;
    window.setWindowTitle("Bare Compose");
    const bench::StockLayout layout(window);
    const auto at = [&](auto* w, int left, int top, int width, int height) {
        return layout.at(w, left, top, width, height);
    };
    QWidget* client = layout.client();

    auto* frame9 = at(new QGroupBox("TimeLimit", client), 600, 840, 1812, 492);
    auto* frame4 = at(new QGroupBox("Current Command Line (You may edit this box if you want to "
                                    "add/change things by hand)",
                                    client),
                      120, 2760, 6972, 1092);
    auto* limit = at(new QComboBox(frame9), 1800, 960, 492, 288);
    limit->setEditable(true);
    limit->setInsertPolicy(QComboBox::NoInsert);
    limit->setCompleter(nullptr);  // as the launcher's: no completion work on either side
    limit->setMaxVisibleItems(8);
    for (int i = 10; i <= 120; i += 10) limit->addItem(QString::number(i));
    limit->setEditText("0");
    auto* line = at(new QPlainTextEdit(frame4), 240, 3120, 6732, 612);
    line->setLineWrapMode(QPlainTextEdit::NoWrap);
    line->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    line->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const auto compose = [&] {
        options.cmbTimeL = limit->currentText().toStdString();
        line->setPlainText(QString::fromStdString(obrisk::FillCom(options, *store).commandLine));
    };
    QObject::connect(limit, &QComboBox::editTextChanged, compose);
    compose();
    limit->setFocus();
    window.setFixedSize(window.sizeHint());
    window.show();
    return QApplication::exec();
}
