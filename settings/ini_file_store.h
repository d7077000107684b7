// The settings store as an INI file that this store edits itself, in the form QSettings writes:
// one line changes per write, under a lock that another running copy respects, and the file is
// replaced whole and checked at every step, so that no setting is ever lost on the way.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "settings/atomic_file.h"
#include "settings/ini_document.h"
#include "settings/settings_store.h"

namespace obrisk {

class IniFileStore final : public SettingsStore {
  public:
    // The file is named once, here: a later change of the current directory or the environment
    // never moves it. `fault` is for tests of the failure paths.
    explicit IniFileStore(std::filesystem::path file, FaultInjector fault = {});
    // The user's settings file of the launcher.
    static IniFileStore forUser();

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path lockFile() const;

    // How long a write waits for another copy to finish its own.
    static constexpr std::chrono::milliseconds kLockPatience{2000};

    std::optional<Failure> readFailure() const override { return readFailure_; }
    std::optional<Failure> storedButNotYetSafe() const override { return notYetSafe_; }

  protected:
    std::string read(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view fallback) const override;
    Outcome write(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value) override;
    Outcome remove(std::string_view app, std::string_view section, std::string_view key) override;
    Result<bool> writeIfFree(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view value) override;
    Result<bool> removeIfHolds(std::string_view app, std::string_view section, std::string_view key,
                               std::string_view expected) override;

  private:
    // Applies one change to the document; false when it has nothing to change.
    using Change = std::function<bool(ini::Document&)>;
    // Tries the change on the file as it is, without the lock; when it would change something,
    // takes the lock, applies it to the file as it is then and replaces the file. True when it
    // replaced the file.
    Result<bool> change(const Change& apply);
    Result<ini::Document> load() const;

    std::filesystem::path file_;
    FaultInjector fault_;
    mutable std::optional<Failure> readFailure_;
    std::optional<Failure> notYetSafe_;
    // After a write found the lock held too long, the next ones do not wait for it again.
    bool lockContended_ = false;
};

}  // namespace obrisk
