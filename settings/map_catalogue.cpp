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

namespace {

// Said after the add or remove message when the change is stored but perhaps not yet safe.
void tellIfNotYetSafe(const SettingsStore& store, std::string_view name,
                      const MapManager::ShowMessage& tell) {
    if (const auto risk = store.storedButNotYetSafe()) {
        tell(std::string(name) + " is stored, but the system could not confirm that it is safe " +
             "on disk: \"" + risk->subject + "\": " + risk->reason);
    }
}

}  // namespace

void MapManager::AddMap(std::string_view name, const AppendToMapList& append,
                        const ShowMessage& tell) {
    const auto full = [&] {
        tell("All 35 user map slots are in use, so " + std::string(name) +
             " was not added. Remove a map first, then add it again.");
    };
    // A key past the last slot is never read again, so the map would quietly be lost.
    if (n_ > kSlotCount) return full();
    const auto notSaved = [&](const Failure& f) {
        tell(std::string(name) + " could not be saved, so it was not added: \"" + f.subject +
             "\": " + f.reason);
    };
    // Slot n unless another running copy has filled it since the load; then the first slot that
    // is free in the store now.
    int slot = 0;
    for (int candidate = n_, i = 0; i <= kSlotCount; candidate = ++i) {
        if (i > 0 && candidate == n_) continue;
        const Result<bool> written =
            store_.WriteSettingIfFree(kAppName, kMapListSection, SlotKey(candidate), name);
        if (!written.ok()) return notSaved(written.failure());
        if (written.value()) {
            slot = candidate;
            break;
        }
    }
    if (slot == 0) return full();
    n_ = static_cast<std::int16_t>(slot);
    append(name);
    tell(std::string(name) + " has been added  to the Map drop down list" + std::to_string(n_) +
         " is what n is");
    tellIfNotYetSafe(store_, name, tell);
    Form_Load();
}

void MapManager::RemoveMap(std::string_view name, const ShowMessage& tell) {
    for (int i = 1; i <= kSlotCount; ++i) {
        if (slots_[i] != name) continue;
        const Result<bool> removed =
            store_.RemoveSettingIfHolds(kAppName, kMapListSection, SlotKey(i), name);
        if (!removed.ok()) {
            tell(std::string(name) + " could not be removed: \"" + removed.failure().subject +
                 "\": " + removed.failure().reason);
            return;
        }
        // Gone already (removed before, here or by another copy) is as good as removed; another
        // name there belongs to another copy and stays.
        if (!removed.value() &&
            !store_.ReadSetting(kAppName, kMapListSection, SlotKey(i)).empty()) {
            tell(std::string(name) + " is no longer in slot " + std::to_string(i) +
                 ": another copy of the launcher has changed that slot, so nothing was removed.");
            return;
        }
        n_ = static_cast<std::int16_t>(i);
        tell(std::string(name) + " will be removed on restart");
        if (removed.value()) tellIfNotYetSafe(store_, name, tell);
        return;
    }
}

}  // namespace obrisk
