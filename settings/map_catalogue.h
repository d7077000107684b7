// The maps the map drop-down offers: the built-in names, then the user maps kept in 35 slots
// of the settings store, and the map manager's add and remove.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_store.h"

namespace obrisk {

inline constexpr std::array<std::string_view, 55> BuiltInMaps{
    "base1",  "base2",  "mintro", "power1", "q2ctf1",  "q2ctf2",   "q2ctf3", "q2ctf4",
    "crdm1",  "ikdm1",  "mpq1",   "q2dm1",  "q2dm2",   "q2dm3",    "q2dm4",  "q2dm5",
    "q2dm6",  "q2dm7",  "q2dm8",  "base3",  "train",   "bunk1",    "ware1",  "ware2",
    "jail1",  "jail2",  "jail3",  "jail4",  "jail5",   "security", "mine1",  "mine2",
    "mine3",  "mine4",  "fact1",  "fact2",  "fact3",   "power1",   "power2", "cool1",
    "waste1", "waste2", "waste3", "biggun", "hangar1", "hangar2",  "lab",    "Command",
    "strike", "space1", "city1",  "city2",  "city3",   "boss1",    "boss2",
};

inline constexpr int kSlotCount = 35;

// "List" followed by the slot number.
std::string SlotKey(int slot);

// User map names by slot, 1 to 35; an empty text is a free slot.
class MapSlots {
  public:
    std::string& operator[](int slot) { return slots_.at(static_cast<std::size_t>(slot - 1)); }
    const std::string& operator[](int slot) const {
        return slots_.at(static_cast<std::size_t>(slot - 1));
    }

  private:
    std::array<std::string, kSlotCount> slots_;
};

MapSlots LoadMapSlots(const SettingsStore& store);

// The texts to append to the map drop-down, in order.
std::vector<std::string> FillMapList(const MapSlots& slots);

// The map manager's slot copy and counter, and its operations.
class MapManager {
  public:
    using AppendToMapList = std::function<void(std::string_view name)>;
    using ShowMessage = std::function<void(std::string_view text)>;

    explicit MapManager(SettingsStore& store) : store_(store) {}

    // The map manager's load: re-reads the slots and moves n to the first free one.
    void Form_Load();

    // Stores `name` in slot n, or in the first slot free in the store when another running copy
    // has taken slot n since the load; offers it in the map list, tells the user, reloads.
    void AddMap(std::string_view name, const AppendToMapList& append, const ShowMessage& tell);

    // Deletes the first slot of the copy holding exactly `name`; where another running copy has
    // moved the name since, the first slot that holds it in the store now. Tells the user; a
    // name no slot of the copy holds does nothing.
    void RemoveMap(std::string_view name, const ShowMessage& tell);

    const MapSlots& mapSlots() const { return slots_; }
    std::int16_t n() const { return n_; }

  private:
    SettingsStore& store_;
    MapSlots slots_;
    std::int16_t n_ = 1;
    // Slots this copy has removed a name from since its load, by the name they held.
    std::array<std::string, kSlotCount + 1> removedHere_;
};

}  // namespace obrisk
