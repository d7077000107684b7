// The settings store on Windows, in the registry where the classic per-user SaveSetting facility
// keeps an application's values: HKEY_CURRENT_USER\<root>\<application>\<section>, one REG_SZ
// value per key. Settings an earlier program stored under this name are found.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "settings/settings_store.h"

struct HKEY__;  // the registry's key handle, HKEY

namespace obrisk {

inline constexpr std::string_view kRegistryRoot = "Software\\VB and VBA Program Settings";
// Taken by the checked changes, so that two running copies come one after the other.
inline constexpr std::string_view kSettingsMutex = "Local\\Obrisk2.settings";
inline constexpr std::chrono::milliseconds kSettingsWait{2000};

class RegistryStore final : public SettingsStore {
  public:
    // Tests give a root and a mutex of their own, so that they never touch the user's settings.
    explicit RegistryStore(std::string_view root = kRegistryRoot,
                           std::string_view mutexName = kSettingsMutex,
                           std::chrono::milliseconds wait = kSettingsWait);
    ~RegistryStore() override;
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    std::optional<Failure> readFailure() const override { return readFailure_; }

  protected:
    std::vector<Setting> readSection(std::string_view app, std::string_view section) const override;
    std::string read(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view fallback) const override;
    Outcome write(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value) override;
    Outcome remove(std::string_view app, std::string_view section, std::string_view key) override;
    Result<bool> writeIfFree(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view value) override;
    Result<std::optional<std::size_t>> removeFirstHolding(std::string_view app,
                                                          std::string_view section,
                                                          std::span<const std::string> keys,
                                                          std::string_view expected) override;
    Outcome writeUnless(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view value, const SectionVeto& veto) override;

  private:
    class Mutex;
    struct Stored;
    using Address = std::pair<std::string, std::string>;  // key path, value name

    Address address(std::string_view app, std::string_view section, std::string_view key) const;
    Stored lookUp(const Address& at) const;
    // The key at `path` open for reading, from an earlier opening unless `afresh`.
    long readKey(const std::string& path, bool afresh, HKEY__*& key) const;
    Outcome store(const Address& at, std::string_view value);
    Outcome erase(const Address& at);
    // Holds the mutex while `change` runs, or fails when another copy keeps it past the wait.
    template <class Change>
    Result<bool> exclusively(const Address& at, Change change);

    std::string root_;
    std::chrono::milliseconds wait_;
    std::unique_ptr<Mutex> mutex_;
    // After one wait ran out, the next checked changes do not wait until one gets through, so
    // that typing never stalls behind another copy.
    bool busy_ = false;
    // The texts reads gave in place of a value that is not text, by address: writing one of them
    // back only repeats what this store said, and must not replace that value.
    mutable std::map<Address, std::set<std::string>> standIns_;
    mutable std::optional<Failure> readFailure_;
    // A key's handle, closed when it goes.
    class Key {
      public:
        Key() = default;
        ~Key();
        Key(const Key&) = delete;
        Key& operator=(const Key&) = delete;
        HKEY__** out() { return &h_; }
        HKEY__* get() const { return h_; }

      private:
        HKEY__* h_ = nullptr;
    };
    // Keys opened for reading, kept open, by path: a start reads 37 values from 3 keys.
    mutable std::map<std::string, Key, std::less<>> readKeys_;
    // Values read while their key stays unchanged, so that a long one (a directory of 300,000
    // characters, read and written back at each composition) is fetched once.
    struct Fetched;
    mutable std::unique_ptr<Fetched> fetched_;
};

}  // namespace obrisk
