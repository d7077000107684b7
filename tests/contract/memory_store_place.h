// The store contract's place for MemoryStore: settings that live in the store alone, so that
// a later look at them is the store's own, and no running copy shares them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "settings/memory_store.h"

namespace obrisk::test {

class MemoryStorePlace {
  public:
    using Store = MemoryStore;
    static constexpr const char* kName = "MemoryStore";
    static constexpr bool kRunningCopiesShareIt = false;

    MemoryStore& store() { return store_; }
    std::string readLater(std::string_view section, std::string_view key,
                          std::string_view fallback) const {
        return store_.ReadSetting(kAppName, section, key, fallback);
    }
    // As another part of the program sharing the memory would.
    void writeElsewhere(std::string_view section, std::string_view key, std::string_view value) {
        store_.values[{std::string(kAppName), std::string(section), std::string(key)}] = value;
    }
    // The values and the changed values written so far.
    std::pair<std::map<MemoryStore::Address, std::string>, int> state() const {
        return {store_.values, store_.writes};
    }
    void refuseChanges() { store_.failWith = "the memory is full"; }
    void makeUnreadable() { store_.failReadsWith = Failure{"memory", "it cannot be read"}; }

  private:
    MemoryStore store_;
};

}  // namespace obrisk::test
