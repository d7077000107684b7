// The main window: every option control, the live command line, "LAUNCH!", the editor buttons
// and the menus. It gathers the controls' values and hands them to the launch logic.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <map>
#include <string>

#include "launch/dmflags.h"
#include "launch/launch_options.h"
#include "platform/system.h"
#include "settings/map_catalogue.h"
#include "settings/settings_store.h"
#include "windows/qt/message_box.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace obrisk {

class ClassicFrame;
class CommandLineBox;
class Form2;
class OptionComboBox;
class WrapCheckBox;

class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    Form1(SettingsStore& store, System& system, ShowMessage showMessage);
    ~Form1() override;

    void Form_Load();
    // The one operation the map manager needs of this window.
    void appendToMapList(std::string_view name);

    // Controls, named as the user knows them.
    QPushButton* Command1 = nullptr;
    ClassicFrame* Frame2 = nullptr;
    OptionComboBox* cmbMap = nullptr;
    ClassicFrame* Frame6 = nullptr;
    OptionComboBox* cmbBotNum = nullptr;
    ClassicFrame* Frame3 = nullptr;
    OptionComboBox* cmbBotSkill = nullptr;
    ClassicFrame* Frame5 = nullptr;
    ClassicFrame* Frame7 = nullptr;
    WrapCheckBox* chkTeamPlay = nullptr;
    QLabel* Label2 = nullptr;
    OptionComboBox* Combo1 = nullptr;
    WrapCheckBox* chkAutoSkill = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command3 = nullptr;
    ClassicFrame* Frame9 = nullptr;
    OptionComboBox* cmbTimeL = nullptr;
    ClassicFrame* Frame10 = nullptr;
    OptionComboBox* cmbFragL = nullptr;
    ClassicFrame* Frame1 = nullptr;
    QLineEdit* txtPath = nullptr;
    QPushButton* cmdSet = nullptr;
    WrapCheckBox* chkClose = nullptr;
    QLabel* lblCTF = nullptr;
    ClassicFrame* Frame4 = nullptr;
    CommandLineBox* txtComLine = nullptr;
    ClassicFrame* Frame8 = nullptr;
    ClassicFrame* Frame11 = nullptr;
    std::map<std::int16_t, WrapCheckBox*> dmflags;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileQuit = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpAbout = nullptr;

    QPointer<Form2> mapManager() const { return form2_; }
    double dmflagsTotal() const { return total_; }

    static QString aboutText();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private slots:
    void FillCom();
    void cmbMap_Click();
    void cmbMap_LostFocus();
    void cmbTimeL_Change();
    void cmbTimeL_Click();
    void cmbFragL_Change();
    void cmbFragL_Click();
    void cmbBotNum_Change();
    void cmbBotNum_Click();
    void cmbBotNum_LostFocus();
    void cmbBotSkill_Change();
    void cmbBotSkill_Click();
    void cmbBotSkill_LostFocus();
    void chkTeamPlay_Click();
    void chkTeamPlay_MouseUp();
    void chkAutoSkill_Click();
    void dmflags_Click(std::int16_t index);
    void cmdSet_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void mnuFileQuit_Click();
    void mnuHelpAbout_Click();

  private:
    void createControls();
    void createMenus();
    void setTabOrder();
    void wireEvents();
    void focusChanged(QWidget* old, QWidget* now);
    bool isOwnControl(const QWidget* w) const;
    LaunchOptions launchOptions() const;
    void flags(const LaunchOptions& options);
    void openInEditor(std::string_view file);
    void tell(std::string_view text);
    void reportDirectorySave(const Outcome& saved);

    SettingsStore& store_;
    System& system_;
    ShowMessage showMessage_;
    MapSlots mapSlots_;
    PerFlagValues perFlag_{};
    double total_ = 0;
    std::string composedDirectory_;  // the one the command line box was last composed with
    bool directorySaveFailing_ = false;
    bool closing_ = false;
    QPointer<Form2> form2_;
};

}  // namespace obrisk
