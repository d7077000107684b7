// A settings store held in memory, for tests and for code that must not touch the user's settings.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "settings/settings_store.h"

namespace obrisk {

class MemoryStore final : public SettingsStore {
  public:
    using Address = std::tuple<std::string, std::string, std::string>;

    // While set, writes of a changed value and removes fail with this reason and change
    // nothing.
    std::optional<std::string> failWith;
    // While set, the settings cannot be read: reads give their defaults and readFailure() says
    // this; writes and removes, which look at what is stored first, fail for the same reason.
    std::optional<Failure> failReadsWith;
    std::map<Address, std::string> values;
    // Every WriteSetting asked for, and the changed values it stored.
    int writesAsked = 0;
    int writes = 0;
    int removes = 0;

    // Reads of whole sections and of single keys, so that a test can tell one from the other.
    mutable int sectionReads = 0;
    mutable int reads = 0;

    std::optional<Failure> readFailure() const override { return failReadsWith; }

  protected:
    std::vector<Setting> readSection(std::string_view app,
                                     std::string_view section) const override {
        ++sectionReads;
        std::vector<Setting> found;
        if (failReadsWith) return found;
        for (auto it = values.lower_bound(address(app, section, ""));
             it != values.end() && std::get<0>(it->first) == app &&
             std::get<1>(it->first) == section;
             ++it) {
            found.push_back({std::get<2>(it->first), it->second});
        }
        return found;
    }
    std::string read(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view fallback) const override {
        ++reads;
        if (failReadsWith) return std::string(fallback);
        const auto it = values.find(address(app, section, key));
        return it == values.end() ? std::string(fallback) : it->second;
    }
    Outcome write(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value) override {
        ++writesAsked;
        if (failReadsWith) return Outcome::failure(*failReadsWith);
        const auto it = values.find(address(app, section, key));
        if (it != values.end() && it->second == value) return success();
        if (failWith) return Outcome::failure(std::string(key), *failWith);
        ++writes;
        values[address(app, section, key)] = std::string(value);
        return success();
    }
    Outcome remove(std::string_view app, std::string_view section, std::string_view key) override {
        ++removes;
        if (failReadsWith) return Outcome::failure(*failReadsWith);
        if (failWith) return Outcome::failure(std::string(key), *failWith);
        values.erase(address(app, section, key));
        return success();
    }

    Result<bool> writeIfFree(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view value) override {
        if (failReadsWith) return Result<bool>::failure(*failReadsWith);
        if (!read(app, section, key, "").empty()) return false;
        const Outcome written = write(app, section, key, value);
        if (!written.ok()) return Result<bool>::failure(written.failure());
        return true;
    }
    Result<std::optional<std::size_t>> removeFirstHolding(std::string_view app,
                                                          std::string_view section,
                                                          std::span<const std::string> keys,
                                                          std::string_view expected) override {
        if (failReadsWith) return Result<std::optional<std::size_t>>::failure(*failReadsWith);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto it = values.find(address(app, section, keys[i]));
            if (it == values.end() || it->second != expected) continue;
            const Outcome removed = remove(app, section, keys[i]);
            if (!removed.ok())
                return Result<std::optional<std::size_t>>::failure(removed.failure());
            return std::optional<std::size_t>(i);
        }
        return std::optional<std::size_t>();
    }

  private:
    static Address address(std::string_view a, std::string_view s, std::string_view k) {
        return {std::string(a), std::string(s), std::string(k)};
    }
};

}  // namespace obrisk
