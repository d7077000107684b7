// The main window's procedures: each gathers the controls' values and calls the launch logic,
// so that the window holds no logic of its own beyond three small behaviours.
#include "windows/forms/form1_procedures.h"

#include <variant>

#include "launch/command_line.h"
#include "launch/launcher.h"
#include "launch/start_news.h"
#include "settings/setup_catalogue.h"
#include "settings/wine_settings.h"
#include "windows/forms/form1_kept_options.h"

namespace obrisk::forms {

using C = Form1Control;

namespace {

// Each remembered option of one kind, with the control that holds it.
template <typename Field, typename Act>
void forEachKept(Act&& act) {
    for (const auto& [field, control] : Form1KeptControls) {
        if (const auto* f = std::get_if<Field>(&field)) act(*f, control);
    }
}

}  // namespace

void Form1Procedures::Form_Load() {
    // Before anything reaches the game's folder through Wine's drives.
    if (system_.keepsWineChoice()) system_.useWine(ReadWineChoice(store_));
    mapSlots_ = LoadMapSlots(store_);
    if (const auto unreadable = store_.readFailure()) {
        // The maps are missing for this reason; the directory write-back below fails for the
        // same one and is not told again. Said once the window is up.
        directorySaveFailing_ = true;
        host_.showMessageLater("The settings in " + unreadable->subject +
                               " could not be read: " + unreadable->reason);
    }
    for (const std::string& name : FillMapList(mapSlots_)) {
        host_.appendItem(C::cmbMap, name);
        mapList_.push_back(name);
    }

    setExactText(C::txtPath,
                 store_.ReadSetting(kAppName, kPathSection, kPathKey, kDefaultQuakeDir));
    reportDirectorySave(
        store_.WriteSetting(kAppName, kPathSection, kPathKey, exactText(C::txtPath)));
    const auto remembered = SetupCatalogue(store_).Remembered();
    if (remembered) {
        host_.setCheckValue(C::mnuFileRemember, kChecked);
        restore(ParseOptionsText(*remembered));
    }
    FillCom();
    // What the window makes of the stored text is what the store is taken to hold: a start
    // alone writes nothing.
    if (remembered) storedOptions_ = OptionsText(keptOptions());
    host_.setFocus(form1().initialFocus);
}

void Form1Procedures::raise(Form1Control id, Event event) {
    if (const auto index = dmflagsIndex(id)) {
        if (event == Click) dmflags_Click(*index);
        return;
    }
    switch (id) {
        case C::cmbMap:
            if (event == Click) cmbMap_Click();
            if (event == LostFocus) cmbMap_LostFocus();
            break;
        case C::cmbTimeL:
            if (event == Change) cmbTimeL_Change();
            if (event == Click) cmbTimeL_Click();
            break;
        case C::cmbFragL:
            if (event == Change) cmbFragL_Change();
            if (event == Click) cmbFragL_Click();
            break;
        case C::cmbBotNum:
            if (event == Change) cmbBotNum_Change();
            if (event == Click) cmbBotNum_Click();
            if (event == LostFocus) cmbBotNum_LostFocus();
            break;
        case C::cmbBotSkill:
            if (event == Change) cmbBotSkill_Change();
            if (event == Click) cmbBotSkill_Click();
            if (event == LostFocus) cmbBotSkill_LostFocus();
            break;
        case C::chkTeamPlay:
            if (event == Click) chkTeamPlay_Click();
            if (event == MouseUp) chkTeamPlay_MouseUp();
            break;
        case C::chkAutoSkill:
            if (event == Click) chkAutoSkill_Click();
            break;
        default:
            if (event != Click) break;
            switch (id) {
                case C::cmdSet:
                    cmdSet_Click();
                    break;
                case C::Command1:
                    Command1_Click();
                    break;
                case C::Command2:
                    Command2_Click();
                    break;
                case C::Command3:
                    Command3_Click();
                    break;
                case C::Command4:
                    Command4_Click();
                    break;
                case C::Command5:
                    Command5_Click();
                    break;
                case C::mnuFileRemember:
                    mnuFileRemember_Click();
                    break;
                case C::mnuFileSaveAs:
                    mnuFileSaveAs_Click();
                    break;
                case C::mnuFileSetups:
                    mnuFileSetups_Click();
                    break;
                case C::mnuFileFind:
                    mnuFileFind_Click();
                    break;
                case C::mnuFileMaps:
                    mnuFileMaps_Click();
                    break;
                case C::mnuFileQuit:
                    mnuFileQuit_Click();
                    break;
                case C::mnuHelpAbout:
                    mnuHelpAbout_Click();
                    break;
                default:
                    break;
            }
    }
}

void Form1Procedures::appendToMapList(std::string_view name) {
    host_.appendItem(C::cmbMap, name);
    mapList_.emplace_back(name);
}

LaunchOptions Form1Procedures::launchOptions() const {
    LaunchOptions o;
    o.txtPath = exactText(C::txtPath);
    o.cmbMap = host_.text(C::cmbMap);
    o.cmbTimeL = host_.text(C::cmbTimeL);
    o.cmbFragL = host_.text(C::cmbFragL);
    o.chkTeamPlay = host_.checkValue(C::chkTeamPlay);
    o.cmbBotNum = host_.text(C::cmbBotNum);
    o.cmbBotSkill = host_.text(C::cmbBotSkill);
    o.chkAutoSkill = host_.checkValue(C::chkAutoSkill);
    o.chkClose = host_.checkValue(C::chkClose);
    o.dmflags = dmflagsBoxes();
    return o;
}

DmflagsBoxes Form1Procedures::dmflagsBoxes() const {
    DmflagsBoxes boxes;
    for (const auto& row : DmflagsTable) {
        boxes[row.controlIndex] = host_.checkValue(*dmflagsControl(row.controlIndex));
    }
    return boxes;
}

KeptOptions Form1Procedures::keptOptions() const {
    KeptOptions o;
    forEachKept<TextField>([&](TextField text, C id) { o.*text = host_.text(id); });
    forEachKept<CheckField>([&](CheckField check, C id) { o.*check = host_.checkValue(id); });
    forEachKept<BoxesField>([&](BoxesField boxes, C) { o.*boxes = dmflagsBoxes(); });
    forEachKept<ShownField>([&](ShownField shown, C) { o.*shown = ctfShown_; });
    return o;
}

void Form1Procedures::restore(const KeptOptions& o) {
    forEachKept<TextField>([&](TextField text, C id) {
        if (o.*text) host_.setText(id, *(o.*text));
    });
    forEachKept<CheckField>([&](CheckField check, C id) {
        if (o.*check) host_.setCheckValue(id, *(o.*check));
    });
    forEachKept<BoxesField>([&](BoxesField boxes, C) {
        for (const auto& [index, check] : o.*boxes) {
            if (const auto box = dmflagsControl(index)) host_.setCheckValue(*box, check);
        }
    });
    // The skill box follows Auto Skill once every box stands.
    host_.setEnabled(C::cmbBotSkill, !isSet(host_.checkValue(C::chkAutoSkill)));
    forEachKept<ShownField>([&](ShownField shown, C id) {
        if (!(o.*shown)) return;
        ctfShown_ = *(o.*shown);
        host_.setVisible(id, ctfShown_);
    });
}

Outcome Form1Procedures::storeOptions() {
    if (!isSet(host_.checkValue(C::mnuFileRemember))) return success();
    std::string text = OptionsText(keptOptions());
    if (text == storedOptions_) return success();
    Outcome saved = SetupCatalogue(store_).Remember(text);
    if (saved.ok()) storedOptions_ = std::move(text);
    return saved;
}

void Form1Procedures::commitOptions(Tell tell) {
    const Outcome saved = storeOptions();
    switch (tell) {
        case Tell::Later:
            reportOptionsSave(saved);
            break;
        case Tell::Now:
            if (!saved.ok()) {
                optionsSaveFailing_ = true;
                host_.showMessage(optionsSaveMessage(saved.failure()));
            } else {
                optionsSaveFailing_ = false;
            }
            break;
        case Tell::Nobody:
            break;
    }
}

void Form1Procedures::Form_Unload() {
    commitOptions(Tell::Now);
}

void Form1Procedures::sessionEnding() {
    commitOptions(Tell::Nobody);
}

std::string Form1Procedures::optionsSaveMessage(const Failure& failure) {
    return saveMessage("The options", failure);
}

void Form1Procedures::reportOptionsSave(const Outcome& saved) {
    reportSave(saved, optionsSaveFailing_, "The options");
}

void Form1Procedures::flags(const LaunchOptions& options) {
    perFlag_ = obrisk::flags(options.dmflags);
    total_ = DmflagsTotal(perFlag_);
}

void Form1Procedures::FillCom() {
    const LaunchOptions options = launchOptions();
    const Composition c = obrisk::FillCom(options, store_);
    perFlag_ = c.perFlag;
    total_ = c.total;
    composedDirectory_ = c.directory;
    setExactText(C::txtComLine, c.commandLine);
    reportDirectorySave(c.directorySaved);
}

void Form1Procedures::setExactText(C id, std::string_view text) {
    host_.setText(id, text);
    if (host_.holdsExactly(id, text)) {
        given_.erase(id);
    } else {
        given_[id] = Given{std::string(text), host_.text(id)};
    }
}

std::string Form1Procedures::exactText(C id) const {
    std::string now = host_.text(id);
    const auto it = given_.find(id);
    return it != given_.end() && it->second.shown == now ? it->second.bytes : now;
}

void Form1Procedures::reportDirectorySave(const Outcome& saved) {
    reportSave(saved, directorySaveFailing_, "The Quake II directory");
}

void Form1Procedures::reportSave(const Outcome& saved, bool& failing, std::string_view what) {
    // Said once when saving starts to fail, not at every keystroke; the box comes after the
    // event that composed the line has finished, so no focus change happens inside it.
    if (saved.ok() || failing) {
        failing = !saved.ok();
        return;
    }
    failing = true;
    host_.showMessageLater(saveMessage(what, saved.failure()));
}

std::string Form1Procedures::saveMessage(std::string_view what, const Failure& failure) {
    return std::string(what) + " could not be saved in the settings: \"" + failure.subject +
           "\": " + failure.reason;
}

void Form1Procedures::cmbMap_Click() {
    // Known before the line is composed, so that remembered options hold the notice as shown.
    ctfShown_ = host_.text(C::cmbMap).find("ctf") != std::string::npos;
    FillCom();
    host_.setVisible(C::lblCTF, ctfShown_);
}
void Form1Procedures::cmbMap_LostFocus() {
    FillCom();
}
void Form1Procedures::cmbTimeL_Change() {
    FillCom();
}
void Form1Procedures::cmbTimeL_Click() {
    FillCom();
}
void Form1Procedures::cmbFragL_Change() {
    FillCom();
}
void Form1Procedures::cmbFragL_Click() {
    FillCom();
}
void Form1Procedures::cmbBotNum_Change() {
    FillCom();
}
void Form1Procedures::cmbBotNum_Click() {
    FillCom();
}
void Form1Procedures::cmbBotNum_LostFocus() {
    FillCom();
}
void Form1Procedures::cmbBotSkill_Change() {
    FillCom();
}
void Form1Procedures::cmbBotSkill_Click() {
    FillCom();
}
void Form1Procedures::cmbBotSkill_LostFocus() {
    FillCom();
}
void Form1Procedures::chkTeamPlay_Click() {
    FillCom();
}

void Form1Procedures::chkTeamPlay_MouseUp() {
    if (isSet(host_.checkValue(C::chkTeamPlay))) {
        host_.setText(C::cmbBotNum, "0");
        cmbBotNum_Change();  // setting the text by program raises its Change
    }
    FillCom();
}

void Form1Procedures::chkAutoSkill_Click() {
    FillCom();
    host_.setEnabled(C::cmbBotSkill, !isSet(host_.checkValue(C::chkAutoSkill)));
}

void Form1Procedures::dmflags_Click(std::int16_t) {
    FillCom();
}
void Form1Procedures::cmdSet_Click() {
    FillCom();
}

void Form1Procedures::Command1_Click() {
    // What a launch reads of the window: the directory, the dmflags boxes and Close on Launch;
    // the rest of the options are in the line already.
    LaunchOptions options;
    options.txtPath = exactText(C::txtPath);
    options.chkClose = host_.checkValue(C::chkClose);
    options.dmflags = dmflagsBoxes();
    flags(options);
    // The player commits to the options here: they are kept before the game starts, and a
    // launcher about to end says a failed save before it goes.
    const Tell tell = isSet(options.chkClose) ? Tell::Now : Tell::Later;
    const LaunchCheck check{gameCheck_, [this](std::string_view q) { return host_.askYesNo(q); },
                            [this, tell] { commitOptions(tell); }};
    const LaunchFollow follow{[this] { host_.hideWindows(); }};
    const std::string message =
        LaunchGame(options, exactText(C::txtComLine), composedDirectory_, system_, &check, &follow);
    host_.followStarts();
    if (!message.empty()) host_.showMessage(message);
}

void Form1Procedures::startNews() {
    const std::vector<StartNews> news = system_.news();
    // What the loop waits on first: a message box runs the loop again, and what ended is closed.
    host_.followStarts();
    for (const StartNews& n : news) {
        const NewsReply reply = ReplyTo(n);
        if (reply.endLauncher) system_.endProgram();
        if (reply.comeBack) host_.showWindows();
        if (!reply.message.empty()) host_.showMessage(reply.message);
    }
}

void Form1Procedures::readAhead() {
    gameCheck_.readAhead(exactText(C::txtComLine), exactText(C::txtPath), composedDirectory_,
                         system_);
}

void Form1Procedures::Command2_Click() {
    // The one map manager: brought to the front when it is open, else loaded afresh. Its adds
    // join this window's map list for as long as this window is open; a map added after it
    // closed is stored all the same.
    if (host_.isMapManagerOpen()) {
        host_.raiseMapManager();
        return;
    }
    host_.openMapManager([this, alive = alive_](std::string_view name) {
        if (*alive && host_.isOpen()) appendToMapList(name);
    });
}

void Form1Procedures::openInEditor(std::string_view file) {
    const std::string message = OpenInEditor(exactText(C::txtPath), file, system_);
    if (!message.empty()) host_.showMessage(message);
}

void Form1Procedures::Command3_Click() {
    openInEditor(kReadmeFile);
}
void Form1Procedures::Command4_Click() {
    openInEditor(kBotsFile);
}
void Form1Procedures::Command5_Click() {
    openInEditor(kMapsFile);
}

void Form1Procedures::mnuFileRemember_Click() {
    SetupCatalogue setups(store_);
    if (isSet(host_.checkValue(C::mnuFileRemember))) {
        host_.setCheckValue(C::mnuFileRemember, kUnchecked);
        const Outcome forgotten = setups.Forget();
        if (forgotten.ok()) storedOptions_.reset();
        reportOptionsSave(forgotten);
    } else {
        host_.setCheckValue(C::mnuFileRemember, kChecked);
        // Checked, the options are written even when the store seems to hold them already.
        storedOptions_.reset();
        reportOptionsSave(storeOptions());
    }
}

void Form1Procedures::mnuFileSaveAs_Click() {
    host_.openSaveSetup(OptionsText(keptOptions()));
}

void Form1Procedures::mnuFileSetups_Click() {
    host_.openSetups([this, alive = alive_](std::string_view optionsText) {
        if (*alive && host_.isOpen()) loadSetup(optionsText);
    });
}

void Form1Procedures::mnuFileFind_Click() {
    host_.openFindQuake2(
        [this, alive = alive_](std::string_view directory, const WineChoice& wine) {
            if (*alive && host_.isOpen()) useInstallation(directory, wine);
        });
}

void Form1Procedures::useInstallation(std::string_view directory, const WineChoice& wine) {
    const bool keeps = system_.keepsWineChoice();
    // The Wine first, so that the line composed and the folder read ahead are that prefix's.
    if (keeps) system_.useWine(wine);
    setExactText(C::txtPath, directory);
    const bool directoryFailing = directorySaveFailing_;
    cmdSet_Click();
    if (!keeps) return;
    const Outcome kept = StoreWineChoice(store_, wine);
    // Settings that took neither are told once, by the directory's message of this same Use.
    if (!kept.ok() && directorySaveFailing_ && !directoryFailing) {
        wineSaveFailing_ = true;
        return;
    }
    reportSave(kept, wineSaveFailing_, "The Wine prefix and program");
}

void Form1Procedures::mnuFileMaps_Click() {
    // The directory as the box holds it, as LAUNCH! reads it.
    host_.openInstalledMaps(InstalledMapsLinks{.directory = exactText(Form1Control::txtPath),
                                               .mapList = mapList_,
                                               .append =
                                                   [this, alive = alive_](std::string_view name) {
                                                       if (*alive && host_.isOpen())
                                                           appendToMapList(name);
                                                   },
                                               .added =
                                                   [this, alive = alive_] {
                                                       if (*alive && host_.isMapManagerOpen())
                                                           host_.reloadMapManager();
                                                   }});
}

void Form1Procedures::loadSetup(std::string_view optionsText) {
    restore(ParseOptionsText(optionsText));
    FillCom();
}

void Form1Procedures::mnuFileQuit_Click() {
    commitOptions(Tell::Now);
    system_.endProgram();
}

std::string_view Form1Procedures::aboutText() {
    return "Obrisk Launch sets up Quake II games against the Obrisk bots and starts them.  "
           "I pitty the fool who don't use O-Launch! Please send bug reports to the Obrisk Launch "
           "maintainers through the project's issue tracker. This is version 1.2 --sucka!";
}

void Form1Procedures::mnuHelpAbout_Click() {
    host_.showMessage(aboutText());
}

}  // namespace obrisk::forms
