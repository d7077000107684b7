// The map manager: adds a user map to the slots and removes one, through the map catalogue.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "settings/map_catalogue.h"
#include "windows/qt/message_box.h"

class QFrame;

namespace obrisk {

class Form2 : public QWidget {
    Q_OBJECT
  public:
    // Loaded when it is made: the first time it is shown, and again after it was closed.
    Form2(SettingsStore& store, MapManager::AppendToMapList appendToMapList,
          ShowMessage showMessage);

    void Form_Load();

    QLabel* Label1 = nullptr;
    QLineEdit* txtNewMap = nullptr;
    QPushButton* cmdAddMap = nullptr;
    QFrame* Line1 = nullptr;
    QLineEdit* Map2Remove = nullptr;
    QPushButton* Command1 = nullptr;

    const MapManager& manager() const { return manager_; }

  private slots:
    void cmdAddMap_Click();
    void Command1_Click();

  private:
    void tell(std::string_view text);

    MapManager manager_;
    MapManager::AppendToMapList appendToMapList_;
    ShowMessage showMessage_;
};

}  // namespace obrisk
