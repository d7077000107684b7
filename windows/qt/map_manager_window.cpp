#include "windows/qt/map_manager_window.h"

#include <QFrame>

#include "windows/qt/app_icon.h"
#include "windows/qt/caption_button.h"
#include "windows/qt/twips.h"

namespace obrisk {

Form2::Form2(SettingsStore& store, MapManager::AppendToMapList appendToMapList,
             ShowMessage showMessage)
    : manager_(store),
      appendToMapList_(std::move(appendToMapList)),
      showMessage_(std::move(showMessage)) {
    setAttribute(Qt::WA_DeleteOnClose);  // closing unloads it; the next open loads it afresh
    setWindowTitle("Add/Remove Map");
    setWindowIcon(appIcon());
    resize(px(2604), px(2628));

    Label1 = new QLabel(" Map Name", this);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // the text box covers its lower part
    place(Label1, {720, 120, 972, 372});
    txtNewMap = new QLineEdit(this);
    txtNewMap->setAccessibleName("Map Name");
    place(txtNewMap, {120, 360, 2292, 372});
    Label1->setBuddy(txtNewMap);  // a screen reader reads the box as labelled by it
    cmdAddMap = new CaptionButton("Add", CaptionButton::Caption::Wrapped, this);
    place(cmdAddMap, {720, 840, 1092, 372});
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setGeometry(px(240), px(1440), px(2400) - px(240) + 1, 1);
    Map2Remove = new QLineEdit(this);
    Map2Remove->setAccessibleName("Map to Remove");
    place(Map2Remove, {240, 1680, 2052, 372});
    Command1 = new CaptionButton("Remove", CaptionButton::Caption::Wrapped, this);
    place(Command1, {720, 2160, 1092, 372});

    // Neither button is a default: Enter in a text box starts nothing.
    for (QPushButton* b : {cmdAddMap, Command1}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(txtNewMap, cmdAddMap);
    setTabOrder(cmdAddMap, Map2Remove);
    setTabOrder(Map2Remove, Command1);
    txtNewMap->setFocus();

    connect(cmdAddMap, &QPushButton::clicked, this, &Form2::cmdAddMap_Click);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    Form_Load();
}

void Form2::Form_Load() {
    manager_.Form_Load();
}

void Form2::tell(std::string_view text) {
    showMessage_(this, toQt(text));
}

void Form2::cmdAddMap_Click() {
    manager_.AddMap(txtNewMap->text().toStdString(), appendToMapList_,
                    [this](std::string_view text) { tell(text); });
}

void Form2::Command1_Click() {
    manager_.RemoveMap(Map2Remove->text().toStdString(),
                       [this](std::string_view text) { tell(text); });
}

}  // namespace obrisk
