#include "settings/map_catalogue.h"

namespace obrisk {

std::string SlotKey(int slot) {
    return "List" + std::to_string(slot);
}

MapSlots LoadMapSlots(const SettingsStore& store) {
    MapSlots slots;
    for (int i = 1; i <= kSlotCount; ++i) {
        slots[i] = store.ReadSetting(kAppName, kMapListSection, SlotKey(i), "");
    }
    return slots;
}

std::vector<std::string> FillMapList(const MapSlots& slots) {
    std::vector<std::string> list(BuiltInMaps.begin(), BuiltInMaps.end());
    for (int i = 1; i <= kSlotCount; ++i) {
        if (!slots[i].empty()) list.push_back(slots[i]);
    }
    return list;
}

void MapManager::Form_Load() {
    slots_ = LoadMapSlots(store_);
    n_ = kSlotCount + 1;
    for (int i = 1; i <= kSlotCount; ++i) {
        if (slots_[i].empty()) {
            n_ = static_cast<std::int16_t>(i);
            break;
        }
    }
}

void MapManager::AddMap(std::string_view name, const AppendToMapList& append,
                        const ShowMessage& tell) {
    // A key past the last slot is never read again, so the map would quietly be lost.
    if (n_ > kSlotCount) {
        tell("All 35 user map slots are in use, so " + std::string(name) +
             " was not added. Remove a map first, then add it again.");
        return;
    }
    const Outcome written = store_.WriteSetting(kAppName, kMapListSection, SlotKey(n_), name);
    if (!written.ok()) {
        tell(std::string(name) + " could not be saved, so it was not added: \"" +
             written.failure().subject + "\": " + written.failure().reason);
        return;
    }
    append(name);
    tell(std::string(name) + " has been added  to the Map drop down list" + std::to_string(n_) +
         " is what n is");
    Form_Load();
}

void MapManager::RemoveMap(std::string_view name, const ShowMessage& tell) {
    for (int i = 1; i <= kSlotCount; ++i) {
        if (slots_[i] != name) continue;
        const Outcome removed = store_.RemoveSetting(kAppName, kMapListSection, SlotKey(i));
        if (!removed.ok()) {
            tell(std::string(name) + " could not be removed: \"" + removed.failure().subject +
                 "\": " + removed.failure().reason);
            return;
        }
        n_ = static_cast<std::int16_t>(i);
        tell(std::string(name) + " will be removed on restart");
        return;
    }
}

}  // namespace obrisk
