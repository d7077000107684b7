// The main window's load and event procedures, written once for every front end: each reads the
// controls through the host, calls the launch logic and writes the results back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch/dmflags.h"
#include "launch/game_check.h"
#include "launch/launch_options.h"
#include "launch/options_text.h"
#include "platform/system.h"
#include "settings/map_catalogue.h"
#include "settings/settings_store.h"
#include "windows/forms/form_host.h"

namespace obrisk::forms {

class Form1Procedures {
  public:
    Form1Procedures(Form1Host& host, SettingsStore& store, System& system)
        : host_(host), store_(store), system_(system) {}
    ~Form1Procedures() { *alive_ = false; }
    Form1Procedures(const Form1Procedures&) = delete;
    Form1Procedures& operator=(const Form1Procedures&) = delete;

    // Runs once, after the controls stand in their initial state and before the window shows.
    void Form_Load();

    // A front end reports each event its control's description lists here.
    void raise(Form1Control id, Event event);

    // What the map manager's add does to this window: the name joins the end of the map list.
    void appendToMapList(std::string_view name);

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
    // Reads the box as it stands when the release is reported, before the click toggles it.
    void chkTeamPlay_MouseUp();
    void chkAutoSkill_Click();
    void dmflags_Click(std::int16_t index);
    void cmdSet_Click();
    void Command1_Click();
    // Reads the game's folder ahead of a launch; a front end calls it once the window has shown.
    void readAhead();
    // What the started games came to, told; the launcher ends here when it waited to.
    void startNews();
    WaitSet waitSet() const { return system_.waitSet(); }
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void mnuFileRemember_Click();
    void mnuFileSaveAs_Click();
    void mnuFileSetups_Click();
    // What the Setups window's Load does to this window: the options as at a start, and the
    // line composed.
    void loadSetup(std::string_view optionsText);
    void mnuFileFind_Click();
    // What the Find window's Use does to this window: the folder in the directory box and the
    // line composed as Set does, and on Linux the Wine that runs it kept.
    void useInstallation(std::string_view directory, const WineChoice& wine);
    void mnuFileMaps_Click();
    void mnuFileQuit_Click();
    // The main window closed by the player: the remembered options kept, a failed save told.
    void Form_Unload();
    // The session ends: the remembered options kept, with no box.
    void sessionEnding();
    void mnuHelpAbout_Click();

    static std::string_view aboutText();

    LaunchOptions launchOptions() const;
    DmflagsBoxes dmflagsBoxes() const;
    // What "Remember Options" and a setup keep of the window.
    KeptOptions keptOptions() const;
    const MapSlots& mapSlots() const { return mapSlots_; }
    // The map drop-down's items, as filled at the load and appended to since.
    const std::vector<std::string>& mapList() const { return mapList_; }
    const PerFlagValues& perFlag() const { return perFlag_; }
    double dmflagsTotal() const { return total_; }

  private:
    // A box may not hold every byte it is given (text that is not UTF-8 in a Unicode control):
    // while it still shows what it was given, the bytes given are its text, so that a stored
    // directory is neither rewritten nor launched with replacement characters.
    void setExactText(Form1Control id, std::string_view text);
    std::string exactText(Form1Control id) const;

    void flags(const LaunchOptions& options);
    void openInEditor(std::string_view file);
    void reportDirectorySave(const Outcome& saved);
    // Puts stored options into the controls as a start does: without their events.
    void restore(const KeptOptions& options);
    // Stores the options while "Remember Options" is checked and they differ from what was
    // last stored: when the player commits to them, never at each keystroke.
    Outcome storeOptions();
    enum class Tell { Later, Now, Nobody };
    void commitOptions(Tell tell);
    static std::string optionsSaveMessage(const Failure& failure);
    static std::string saveMessage(std::string_view what, const Failure& failure);
    void reportOptionsSave(const Outcome& saved);
    // Tells a failed save once, until saving works again.
    void reportSave(const Outcome& saved, bool& failing, std::string_view what);

    Form1Host& host_;
    SettingsStore& store_;
    System& system_;
    MapSlots mapSlots_;
    std::vector<std::string> mapList_;
    PerFlagValues perFlag_{};
    double total_ = 0;
    bool directorySaveFailing_ = false;
    bool optionsSaveFailing_ = false;
    // The remembered options as the store holds them, as far as this window knows; none while
    // unknown or not remembered.
    std::optional<std::string> storedOptions_;
    bool wineSaveFailing_ = false;
    bool ctfShown_ = false;          // whether the CTF notice shows
    std::string composedDirectory_;  // the one the command line box was last composed with
    struct Given {
        std::string bytes;  // what the procedures gave the box
        std::string shown;  // what the box made of it
    };
    std::map<Form1Control, Given> given_;
    GameCheck gameCheck_;
    // Whether these procedures still live, for a map manager that outlives them.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace obrisk::forms
