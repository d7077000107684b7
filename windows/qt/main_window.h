// The main window: every option control, the live command line, "LAUNCH!", the editor buttons
// and the menus, built from the main window's description and run by its procedures.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <string_view>
#include <vector>

#include "platform/system.h"
#include "platform/user_environment.h"
#include "settings/settings_store.h"
#include "windows/forms/form1_procedures.h"
#include "windows/qt/form_dialog.h"
#include "windows/qt/form_events.h"
#include "windows/qt/form_widgets.h"
#include "windows/qt/message_box.h"
#include "windows/qt/qt_form_host.h"
#include "windows/qt/text_box.h"

namespace obrisk {

class Form1;
class Form2;
class SaveSetupWindow;
class SetupsWindow;
class InstalledMapsWindow;
class FindQuake2;
class StartFollower;

class MainWindowHost final : public QtFormHost<forms::Form1Control, forms::Form1Host> {
  public:
    MainWindowHost(const FormWidgets<forms::Form1Control>& widgets, Form1& window,
                   ShowMessage showMessage, AskYesNo askYesNo);
    bool isMapManagerOpen() const override;
    void openMapManager(std::function<void(std::string_view)> append) override;
    void raiseMapManager() override;
    bool isOpen() const override;
    void hideWindows() override;
    void showWindows() override;
    void followStarts() override;
    bool askYesNo(std::string_view text) override;
    void openSaveSetup(std::string optionsText) override;
    void openSetups(std::function<void(std::string_view)> load) override;
    void openFindQuake2(std::function<void(std::string_view, const WineChoice&)> use) override;
    void openInstalledMaps(forms::InstalledMapsLinks links) override;
    void reloadMapManager() override;

  private:
    Form1& window_;
    std::vector<QPointer<QWidget>> hidden_;
    AskYesNo askYesNo_;
};

class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    // `askYesNo` and `runModal` serve the modal windows opened over this one; the Find window
    // searches where `environment` says (none: this process's), through the system's files.
    Form1(SettingsStore& store, System& system, ShowMessage showMessage,
          AskYesNo askYesNo = askYesNoBox, RunModal runModal = obrisk::runModal,
          const UserEnvironment* environment = nullptr);
    ~Form1() override;

    void Form_Load();
    // The game's folder read ahead of a launch.
    void readAhead() { procedures_.readAhead(); }
    // The started games, waited on again after what is followed has changed.
    void followStarts();
    // What the map manager's add does to this window.
    void appendToMapList(std::string_view name);

    // A control by its id in the description, as the class it is made of; owned by this window.
    template <class T>
    T* control(forms::Form1Control id) const {
        return widgets_.template as<T>(id);
    }
    const FormWidgets<forms::Form1Control>& widgets() const { return widgets_; }
    QPointer<Form2> mapManager() const { return form2_; }
    // Loads and shows the map manager, its adds handed to `append`.
    void openMapManager(std::function<void(std::string_view)> append);
    // Each made, loaded and run modal over this window, unloaded when it closes.
    void openSaveSetup(std::string optionsText);
    void openSetups(std::function<void(std::string_view)> load);
    void openInstalledMaps(forms::InstalledMapsLinks links);
    void openFindQuake2(std::function<void(std::string_view, const WineChoice&)> use);
    // The modal window open over this one, if it is that one.
    QPointer<SaveSetupWindow> saveSetup() const { return saveSetup_; }
    QPointer<SetupsWindow> setups() const { return setups_; }
    QPointer<InstalledMapsWindow> installedMaps() const { return installedMaps_; }
    QPointer<FindQuake2> findQuake2() const { return find_; }
    double dmflagsTotal() const { return procedures_.dmflagsTotal(); }
    void sessionEnding() { procedures_.sessionEnding(); }

    static QString aboutText();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* makeClient();
    // Where the focus that arrives at `w` went, for the LostFocus rule.
    forms::FocusWent focusWent(const QWidget* w) const;

    SettingsStore& store_;
    System& system_;
    const UserEnvironment& environment_;
    ShowMessage showMessage_;
    AskYesNo askYesNo_;
    RunModal runModal_;
    bool closing_ = false;
    QPointer<Form2> form2_;
    QPointer<SaveSetupWindow> saveSetup_;
    QPointer<SetupsWindow> setups_;
    QPointer<InstalledMapsWindow> installedMaps_;
    QPointer<FindQuake2> find_;
    FormWidgets<forms::Form1Control> widgets_;
    MainWindowHost host_;
    forms::Form1Procedures procedures_;
    StartFollower* follower_ = nullptr;
    FormEvents<forms::Form1Control> events_;  // last, so the first to go
};

}  // namespace obrisk
