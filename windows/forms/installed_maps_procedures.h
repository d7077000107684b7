// The "Installed Maps" window's procedures: the maps the Quake II directory holds listed, and
// one added to the map list as the map manager adds one.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/installed_maps.h"
#include "platform/system.h"
#include "settings/settings_store.h"
#include "windows/forms/form_host.h"

namespace obrisk::forms {

class InstalledMapsProcedures {
  public:
    // The maps are read through `system`, as the launch's check reads the game's folder.
    InstalledMapsProcedures(InstalledMapsHost& host, SettingsStore& store, System& system,
                            InstalledMapsLinks links);

    // The window made and shown: its load, then the focus in the list.
    void open();
    // The list filled with the directory's maps, the first one selected; or with one line that
    // says why there are none, not selected.
    void Form_Load();

    void raise(InstalledMapsControl id, Event event);

    void cmdAdd_Click();
    void cmdClose_Click();

    // A map's line: its name, its title in quotes (or "(no title)") and where it lies, the
    // folder and the pak or maps joined by `separator`; "(in the map list)" after it when the
    // drop-down holds its name.
    static std::string lineOf(const game::InstalledMap& map, bool inMapList, char separator);

    const std::vector<game::InstalledMap>& maps() const { return maps_; }

  private:
    void fill();
    // Why the list holds no maps, or empty when it holds some.
    std::string noMaps(const game::InstalledMaps& read) const;

    InstalledMapsHost& host_;
    SettingsStore& store_;
    System& system_;
    InstalledMapsLinks links_;
    std::set<std::string> inMapList_;
    char separator_;
    std::vector<game::InstalledMap> maps_;  // as listed, line by line
    std::string none_;                      // the one line shown instead, when there are none
};

}  // namespace obrisk::forms
