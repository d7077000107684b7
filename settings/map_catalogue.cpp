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
    removedHere_ = {};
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
        // Its own slot first, then wherever another copy may have put it since; but a name this
        // copy has removed already is looked for where it was, and is gone as it wanted.
        const bool removedAlready = removedHere_[static_cast<std::size_t>(i)] == name;
        std::vector<int> order{i};
        for (int j = 1; j <= kSlotCount && !removedAlready; ++j) {
            if (j != i) order.push_back(j);
        }
        std::vector<std::string> keys;
        for (const int j : order) keys.push_back(SlotKey(j));
        const auto removed =
            store_.RemoveFirstSettingHolding(kAppName, kMapListSection, keys, name);
        if (!removed.ok()) {
            tell(std::string(name) + " could not be removed: \"" + removed.failure().subject +
                 "\": " + removed.failure().reason);
            return;
        }
        if (removed.value()) {
            n_ = static_cast<std::int16_t>(order[*removed.value()]);
            removedHere_[static_cast<std::size_t>(n_)] = name;
        } else if (removedAlready) {
            n_ = static_cast<std::int16_t>(i);
        } else {
            tell(std::string(name) +
                 " is no longer in the map list: another copy of the launcher has removed it.");
            return;
        }
        tell(std::string(name) + " will be removed on restart");
        if (removed.value()) tellIfNotYetSafe(store_, name, tell);
        return;
    }
}

}  // namespace obrisk
