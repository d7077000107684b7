// What a front end gives the event procedures of a window: its controls, addressed by the ids
// of the window's description, and its messages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch/check_value.h"
#include "platform/wine_choice.h"
#include "windows/forms/find_description.h"
#include "windows/forms/form1_description.h"
#include "windows/forms/form2_description.h"
#include "windows/forms/installed_maps_description.h"
#include "windows/forms/save_setup_description.h"
#include "windows/forms/setups_description.h"

namespace obrisk::forms {

template <class Id>
class Controls {
  public:
    virtual ~Controls() = default;

    // What a text box or a combo box's text field holds, as typed.
    virtual std::string text(Id id) const = 0;
    // Whether the control holds `given` as it was given: a front end may tell without copying a
    // text of 600,000 characters back.
    virtual bool holdsExactly(Id id, std::string_view given) const { return text(id) == given; }
    virtual CheckValue checkValue(Id id) const = 0;

    // A text set here raises none of the control's events: where the classic toolkit raises a
    // Change for it, the procedure calls that Change itself.
    virtual void setText(Id id, std::string_view text) = 0;
    // A check box's value, or a menu entry's check mark, set without its Click.
    virtual void setCheckValue(Id id, CheckValue value) = 0;
    virtual void setVisible(Id id, bool visible) = 0;
    virtual void setEnabled(Id id, bool enabled) = 0;
    // Appends to the end of a combo box's list and leaves its text as it was.
    virtual void appendItem(Id id, std::string_view item) = 0;
    virtual void setFocus(Id id) = 0;

    // A message box owned by this window, with one OK button, no icon and the application
    // title; returns once it is dismissed.
    virtual void showMessage(std::string_view text) = 0;
    // The same box, shown once the event now being handled has run to its end.
    virtual void showMessageLater(std::string text) = 0;
};

// What the "Installed Maps" window takes from the main window.
struct InstalledMapsLinks {
    std::string directory;             // the directory box's text
    std::vector<std::string> mapList;  // the map drop-down's items as they stand
    // A map added: offered at the end of the drop-down at once, as the map manager's adds are.
    std::function<void(std::string_view name)> append;
    // After each add: an open map manager reads its slots again.
    std::function<void()> added;
};

class Form1Host : public Controls<Form1Control> {
  public:
    // The one map manager window, which does not block this one: whether it is open; loaded
    // and opened (Form2Procedures::open) with its adds handed to `append`; brought to the front.
    virtual bool isMapManagerOpen() const = 0;
    virtual void openMapManager(std::function<void(std::string_view name)> append) = 0;
    virtual void raiseMapManager() = 0;
    // Whether this window is still open.
    virtual bool isOpen() const = 0;
    // The launcher's windows leave the screen while the launcher waits to end, and come back.
    virtual void hideWindows() = 0;
    virtual void showWindows() = 0;
    // What the system follows has changed: from now on the front end's event loop waits on the
    // procedures' waitSet() too, and calls startNews() when any of it is ready.
    virtual void followStarts() = 0;
    // A message box owned by this window with Yes and No, No the default, as the modal windows'
    // questions: true for Yes.
    virtual bool askYesNo(std::string_view text) = 0;
    // The "Save Setup As" window, modal over this one, saving `optionsText` under the name the
    // user gives (SaveSetupProcedures); returns once it is closed.
    virtual void openSaveSetup(std::string optionsText) = 0;
    // The "Setups" window, modal over this one (SetupsProcedures), its Load handed to `load`;
    // returns once it is closed.
    virtual void openSetups(std::function<void(std::string_view optionsText)> load) = 0;
    // The "Find Quake II" window, modal over this one, its Use handed to `use`; returns once it
    // is closed.
    virtual void openFindQuake2(
        std::function<void(std::string_view directory, const WineChoice& wine)> use) = 0;
    // The "Installed Maps" window, modal over this one (InstalledMapsProcedures); returns once
    // it is closed.
    virtual void openInstalledMaps(InstalledMapsLinks links) = 0;
    // The open map manager's load run again (Form2Procedures::Form_Load); nothing when none is.
    virtual void reloadMapManager() = 0;
};

using Form2Host = Controls<Form2Control>;

// A modal window's controls, and what it asks and how it goes.
template <class Id>
class DialogControls : public Controls<Id> {
  public:
    // A message box owned by this window, with Yes and No buttons, No the default, no icon and
    // the application title: true for Yes. Where the system's box takes Escape or has a close
    // button (not Windows' Yes/No box), they answer No.
    virtual bool askYesNo(std::string_view text) = 0;
    // Closes this window; the front end runs none of its procedures after this one ends.
    virtual void close() = 0;
};

using SaveSetupHost = DialogControls<SaveSetupControl>;

class SetupsHost : public DialogControls<SetupsControl> {
  public:
    // appendItem adds to the end of a list box's list too, and leaves its selection as it was.
    // A list box's items all taken away, and its selection with them.
    virtual void clearItems(SetupsControl id) = 0;
    // The position of a list box's selected item; none while no item is selected.
    virtual std::optional<int> selectedItem(SetupsControl id) const = 0;
    // Selects the item at that position, scrolled into view, without a Click; none: no item.
    virtual void setSelectedItem(SetupsControl id, std::optional<int> item) = 0;
};

class InstalledMapsHost : public DialogControls<InstalledMapsControl> {
  public:
    // The list box's calls, as SetupsHost has them, but for its whole list replaced at once (a
    // directory may hold thousands of maps): its selection gone.
    virtual void setItems(InstalledMapsControl id, const std::vector<std::string>& items) = 0;
    virtual std::optional<int> selectedItem(InstalledMapsControl id) const = 0;
    virtual void setSelectedItem(InstalledMapsControl id, std::optional<int> item) = 0;
};

// The "Find Quake II" window's controls: a list box as the Setups window has it.
class FindHost : public DialogControls<FindControl> {
  public:
    virtual void clearItems(FindControl id) = 0;
    virtual std::optional<int> selectedItem(FindControl id) const = 0;
    virtual void setSelectedItem(FindControl id, std::optional<int> item) = 0;
};

}  // namespace obrisk::forms
