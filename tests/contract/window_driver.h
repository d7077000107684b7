// One front end's two windows driven as a user drives them: key presses and mouse buttons sent
// to the controls, and what the controls hold and show read back. The window scenarios run on
// this, once with each front end.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch/check_value.h"
#include "platform/wine_choice.h"
#include "settings/settings_store.h"
#include "support/recording_system.h"
#include "windows/forms/find_description.h"
#include "windows/forms/form1_description.h"
#include "windows/forms/form2_description.h"
#include "windows/forms/installed_maps_description.h"
#include "windows/forms/save_setup_description.h"
#include "windows/forms/setups_description.h"

namespace obrisk::test {

using C = forms::Form1Control;
using M = forms::Form2Control;
using S = forms::SaveSetupControl;  // "Save Setup As"
using L = forms::SetupsControl;     // "Setups"
using I = forms::InstalledMapsControl;
using Fi = forms::FindControl;  // "Find Quake II"

// A Quake II the test put where the edition's Find looks, as Use hands it on.
struct PlacedGame {
    std::string directory;
    WineChoice wine;  // none on Windows
};

enum class Key { Enter, KeypadEnter, Escape, Space, Tab, Up, Down };
enum class Button { Left, Right, Middle };

class WindowDriver {
  public:
    virtual ~WindowDriver() = default;

    // What the windows read and write; filled in before open() for a start with stored
    // settings.
    virtual SettingsStore& store() = 0;
    RecordingSystem system;
    // The text of each message box shown, in order; each is answered at once.
    std::vector<std::string> messages;
    // The text of each Yes/No question asked, in order; each is answered at once with the next
    // of the answers given, No when none is left.
    std::vector<std::string> questions;
    void answerNextQuestions(std::vector<bool> yes) { answers_.assign(yes.begin(), yes.end()); }

    // The main window loaded, shown and active.
    virtual void open() = 0;
    // Both windows gone, and the launcher started again on the same settings.
    virtual void restart() = 0;
    // The windows drawn at `dpi` dots per inch; false when this front end cannot change it
    // while it runs.
    virtual bool drawAt(int dpi) = 0;

    // The windows' event loop run until `done` holds, as long as that takes.
    virtual void runUntil(const std::function<bool()>& done) = 0;

    // A mouse button pressed and released over the middle of a control.
    virtual void click(C id, Button button = Button::Left) = 0;
    virtual void click(M id) = 0;
    // The focus into a box, all of its text selected, then `text` typed character by character.
    virtual void type(C id, std::string_view text) = 0;
    virtual void type(M id, std::string_view text) = 0;
    // The same, but typed where the cursor stands, without selecting.
    virtual void typeOn(std::string_view text) = 0;
    // `text` put on the clipboard and pasted over a box's whole text.
    virtual void paste(C id, std::string_view text) = 0;
    // A key pressed and released in the control that has the focus.
    virtual void press(Key key) = 0;
    // An item taken from a combo box's open list with the mouse.
    virtual void pick(C id, std::string_view item) = 0;
    virtual void focus(C id) = 0;
    virtual void focus(M id) = 0;
    virtual void menu(C entry) = 0;
    // Alt with a menu's access key, then an entry's access key in the open menu.
    virtual void accessKeys(char menu, char entry) = 0;

    // The focus taken away for a while and given back to the main window: by one of the
    // launcher's message boxes, by its menu bar (opened from the keyboard and left by Escape).
    virtual void messageBoxComesAndGoes() = 0;
    virtual void menuOpensAndCloses() = 0;
    virtual void activateMain() = 0;
    virtual void activateMapManager() = 0;
    virtual void closeMain() = 0;
    virtual void closeMapManager() = 0;

    virtual std::string text(C id) = 0;
    virtual std::string text(M id) = 0;
    virtual CheckValue check(C id) = 0;
    virtual bool visible(C id) = 0;
    virtual bool enabled(C id) = 0;
    virtual std::vector<std::string> items(C id) = 0;
    // The control of the active window that has the focus; none when it is not one.
    virtual std::optional<C> focusInMain() = 0;
    virtual std::optional<M> focusInMapManager() = 0;
    virtual bool mainOpen() = 0;
    virtual bool mapManagerOpen() = 0;

    // Whether a combo box's text field shows `text` whole in its font.
    virtual bool fieldShowsWhole(C id, std::string_view text) = 0;
    // The items a combo box's open list cuts short.
    virtual std::vector<std::string> itemsCutInList(C id) = 0;

    // The two modal windows, reached while they are open: Save Setup As and Setups.
    virtual void click(S id) = 0;
    virtual void click(L id) = 0;
    virtual void type(S id, std::string_view text) = 0;
    virtual std::string text(S id) = 0;
    virtual std::vector<std::string> items(L id) = 0;
    // A click on the list's item that reads `item`.
    virtual void select(L id, std::string_view item) = 0;
    // The list's selected item; none while none is selected.
    virtual std::optional<std::string> selected(L id) = 0;
    virtual std::optional<S> focusInSaveSetup() = 0;
    virtual std::optional<L> focusInSetups() = 0;
    virtual bool saveSetupOpen() = 0;
    virtual bool setupsOpen() = 0;

    // The Installed Maps window, modal too, reached while it is open.
    virtual void click(I id) = 0;
    virtual std::vector<std::string> items(I id) = 0;
    virtual void select(I id, std::string_view item) = 0;
    virtual std::optional<std::string> selected(I id) = 0;
    virtual std::optional<I> focusInInstalledMaps() = 0;
    virtual bool installedMapsOpen() = 0;
    // A Quake II with the bots put where Find looks, before open(): on Linux in a Wine prefix of
    // Bottles' with its own runner, on Windows in a Steam library the registry names.
    virtual PlacedGame placeQuake2() = 0;
    // The "Find Quake II" window, reached while it is open.
    virtual void click(Fi id) = 0;
    virtual std::vector<std::string> items(Fi id) = 0;
    // A click on the list's first item that starts with `start`.
    virtual void selectStarting(Fi id, std::string_view start) = 0;
    virtual std::optional<std::string> selected(Fi id) = 0;
    virtual std::optional<Fi> focusInFind() = 0;
    virtual bool findOpen() = 0;

  protected:
    // For a driver's question box: `question` kept, and the answer taken.
    bool answer(std::string question) {
        questions.push_back(std::move(question));
        if (answers_.empty()) return false;
        const bool yes = answers_.front();
        answers_.pop_front();
        return yes;
    }

  private:
    std::deque<bool> answers_;
};

// The driver of the front end this test program is built with.
std::unique_ptr<WindowDriver> MakeWindowDriver();

}  // namespace obrisk::test
