// "Add to Map List" adds through the map catalogue exactly as the map manager's Add does, and
// keeps the window open for another.
#include "windows/forms/installed_maps_procedures.h"

#include "settings/map_catalogue.h"

namespace obrisk::forms {

using C = InstalledMapsControl;

namespace {

std::string quoted(std::string_view text) {
    std::string q(1, '"');
    return q.append(text).append(1, '"');
}

}  // namespace

InstalledMapsProcedures::InstalledMapsProcedures(InstalledMapsHost& host, SettingsStore& store,
                                                 System& system, InstalledMapsLinks links)
    : host_(host),
      store_(store),
      system_(system),
      links_(std::move(links)),
      inMapList_(links_.mapList.begin(), links_.mapList.end()),
      // A Linux folder of a game under Wine is written with slashes, a drive path with
      // backslashes: the places read as the directory box does.
      separator_(links_.directory.find('\\') == std::string::npos &&
                         links_.directory.find('/') != std::string::npos
                     ? '/'
                     : '\\') {}

void InstalledMapsProcedures::open() {
    Form_Load();
    host_.setFocus(installedMaps().initialFocus);
}

void InstalledMapsProcedures::Form_Load() {
    maps_.clear();
    none_.clear();
    const std::string& directory = links_.directory;
    const std::optional<std::string> folder = system_.localFolder(directory);
    FileReader* files = system_.files();
    if (!folder) {
        none_ = "The Quake II directory " + quoted(directory) +
                " leads to no folder on this system, so no maps are listed.";
    } else if (!files) {
        none_ = "The Quake II directory " + quoted(directory) +
                " cannot be read on this system, so no maps are listed.";
    } else {
        game::InstalledMaps read = game::ReadInstalledMaps(*files, *folder);
        none_ = noMaps(read);
        maps_ = std::move(read.maps);
    }
    fill();
    // The first map picked, so that Enter adds it and the arrows go on from it alike in every
    // toolkit.
    if (!maps_.empty()) host_.setSelectedItem(C::lstMaps, 0);
}

std::string InstalledMapsProcedures::noMaps(const game::InstalledMaps& read) const {
    const std::string directory = "The Quake II directory " + quoted(links_.directory);
    switch (read.state) {
        case game::MapsFolder::Listed:
            break;
        case game::MapsFolder::Missing:
            return directory + " is not there, so no maps are listed.";
        case game::MapsFolder::Unreadable:
            return directory + " cannot be read, so no maps are listed: " + read.reason;
        case game::MapsFolder::NotAFolder:
            return directory + " is " + read.reason + ", not a folder, so no maps are listed.";
        case game::MapsFolder::NoBaseq2:
            return directory + " has no baseq2 folder, so no maps are listed.";
    }
    if (!read.maps.empty()) return {};
    return "No maps lie in the obrisk and baseq2 folders of " + quoted(links_.directory) + ".";
}

std::string InstalledMapsProcedures::lineOf(const game::InstalledMap& map, bool inMapList,
                                            char separator) {
    std::string line = map.name + "  " + (map.title.empty() ? "(no title)" : quoted(map.title)) +
                       "  " + map.folder + separator + (map.pak.empty() ? "maps" : map.pak);
    if (inMapList) line += "  (in the map list)";
    return line;
}

void InstalledMapsProcedures::fill() {
    const std::optional<int> selected = host_.selectedItem(C::lstMaps);
    std::vector<std::string> lines;
    lines.reserve(maps_.size());
    for (const game::InstalledMap& map : maps_) {
        lines.push_back(lineOf(map, inMapList_.count(map.name) != 0, separator_));
    }
    if (maps_.empty()) lines.push_back(none_);
    host_.setItems(C::lstMaps, lines);
    if (selected && !maps_.empty()) host_.setSelectedItem(C::lstMaps, selected);
}

void InstalledMapsProcedures::raise(InstalledMapsControl id, Event event) {
    if (event != Click) return;
    if (id == C::cmdAdd) cmdAdd_Click();
    if (id == C::cmdClose) cmdClose_Click();
}

void InstalledMapsProcedures::cmdAdd_Click() {
    const std::optional<int> at = host_.selectedItem(C::lstMaps);
    if (!at || *at < 0 || static_cast<std::size_t>(*at) >= maps_.size()) return;
    const std::string name = maps_[static_cast<std::size_t>(*at)].name;
    // The map manager's load and Add, so that the slot is the one it would take now.
    MapManager manager(store_);
    manager.Form_Load();
    bool appended = false;
    manager.AddMap(
        name,
        [&](std::string_view added) {
            appended = true;
            inMapList_.emplace(added);
            if (links_.append) links_.append(added);
        },
        [this](std::string_view text) { host_.showMessage(text); });
    if (!appended) return;
    fill();
    if (links_.added) links_.added();
}

void InstalledMapsProcedures::cmdClose_Click() {
    host_.close();
}

}  // namespace obrisk::forms
