// The launcher's per-user settings: text values addressed by application, section and key.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/outcome.h"

namespace obrisk {

inline constexpr std::string_view kAppName = "Obrisk2";
inline constexpr std::string_view kPathSection = "Path";
inline constexpr std::string_view kPathKey = "pth";
inline constexpr std::string_view kDefaultQuakeDir = "c:\\quake2\\";
inline constexpr std::string_view kMapListSection = "MapList";

// One key of a section with its value.
struct Setting {
    std::string key;
    std::string value;
    bool operator==(const Setting&) const = default;
};

// Why a write may not be made, judged on the section as it stands at the moment of the write;
// none lets it through.
using SectionVeto = std::function<std::optional<Failure>(std::span<const Setting> section)>;

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // Never fails: an absent key reads as `fallback`.
    std::string ReadSetting(std::string_view app, std::string_view section, std::string_view key,
                            std::string_view fallback = {}) const {
        return read(app, section, key, fallback);
    }
    // The keys of a section that read a value, in the store's order; none for an absent section,
    // and none when the store cannot be read (readFailure() says why).
    std::vector<std::string> ListSettings(std::string_view app, std::string_view section) const {
        std::vector<std::string> keys;
        for (Setting& s : readSection(app, section)) keys.push_back(std::move(s.key));
        return keys;
    }
    // The same keys with their values, from one read of the section: a section of a thousand
    // keys is not read a thousand times.
    std::vector<Setting> ReadSection(std::string_view app, std::string_view section) const {
        return readSection(app, section);
    }
    // Persistent before it returns. A value equal to what the key holds is not written again:
    // the write succeeds and changes nothing. Equal to what the store finds on its own look at
    // the key as it stands at the moment of the write, never to what a caller remembers, so that
    // a directory written back at every composition costs nothing, and one another copy changed
    // in the meantime is written back all the same.
    Outcome WriteSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view value) {
        return write(app, section, key, value);
    }
    // Removing an absent key leaves the store as it was and succeeds.
    Outcome RemoveSetting(std::string_view app, std::string_view section, std::string_view key) {
        return remove(app, section, key);
    }

    // The checked changes below look at a key and change it in one step that no other running
    // copy of the launcher can come between, so that two copies keep each other's maps.
    // Writes `value` only while the key is absent or holds the empty text; true when it wrote.
    Result<bool> WriteSettingIfFree(std::string_view app, std::string_view section,
                                    std::string_view key, std::string_view value) {
        return writeIfFree(app, section, key, value);
    }
    // Removes the key only while it holds exactly `expected`; true when it removed.
    Result<bool> RemoveSettingIfHolds(std::string_view app, std::string_view section,
                                      std::string_view key, std::string_view expected) {
        const std::string keys[] = {std::string(key)};
        const Result<std::optional<std::size_t>> removed =
            removeFirstHolding(app, section, keys, expected);
        if (!removed.ok()) return Result<bool>::failure(removed.failure());
        return removed.value().has_value();
    }
    // Removes the first of `keys` that holds exactly `expected`; which one it was, or none when
    // no key holds it.
    Result<std::optional<std::size_t>> RemoveFirstSettingHolding(std::string_view app,
                                                                 std::string_view section,
                                                                 std::span<const std::string> keys,
                                                                 std::string_view expected) {
        return removeFirstHolding(app, section, keys, expected);
    }

    // Writes the value unless `veto`, shown the section as it stands, gives a reason not to; that
    // reason is the failure. A limit on a section holds this way however many copies write.
    Outcome WriteSettingUnless(std::string_view app, std::string_view section, std::string_view key,
                               std::string_view value, const SectionVeto& veto) {
        return writeUnless(app, section, key, value, veto);
    }

    // Why the stored settings could not be read, when the last read could not read them: reads
    // then give their defaults, and the user should learn why.
    virtual std::optional<Failure> readFailure() const { return std::nullopt; }
    // Set when the last write or remove did store its change, but the system could not confirm
    // that it would survive a power cut: the change is read back, yet it is worth a word.
    virtual std::optional<Failure> storedButNotYetSafe() const { return std::nullopt; }

  protected:
    // Lists nothing unless a store says otherwise, so that a test's own store need not.
    virtual std::vector<Setting> readSection(std::string_view /*app*/,
                                             std::string_view /*section*/) const {
        return {};
    }
    // A look and then the write, enough for a store that one caller uses at a time; the stores
    // that running copies share hold their lock over both.
    virtual Outcome writeUnless(std::string_view app, std::string_view section,
                                std::string_view key, std::string_view value,
                                const SectionVeto& veto) {
        const std::vector<Setting> entries = readSection(app, section);
        if (const std::optional<Failure> unreadable = readFailure())
            return Outcome::failure(*unreadable);
        if (std::optional<Failure> refused = veto(entries))
            return Outcome::failure(std::move(*refused));
        return write(app, section, key, value);
    }
    virtual std::string read(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view fallback) const = 0;
    virtual Outcome write(std::string_view app, std::string_view section, std::string_view key,
                          std::string_view value) = 0;
    virtual Outcome remove(std::string_view app, std::string_view section,
                           std::string_view key) = 0;
    virtual Result<bool> writeIfFree(std::string_view app, std::string_view section,
                                     std::string_view key, std::string_view value) = 0;
    virtual Result<std::optional<std::size_t>> removeFirstHolding(std::string_view app,
                                                                  std::string_view section,
                                                                  std::span<const std::string> keys,
                                                                  std::string_view expected) = 0;
};

}  // namespace obrisk
