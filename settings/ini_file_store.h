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
#include "settings/regular_file.h"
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
    // Whether a change has anything to do on a document, or why it may not be made; and the
    // change itself.
    using Needs = std::function<Result<bool>(const ini::Document&)>;
    using Apply = std::function<void(ini::Document&)>;
    // Asks the file as it is, without the lock; unless the change has nothing to do, takes the
    // lock, reads the file as it is then, asks again, applies it and replaces the file. True
    // when it replaced the file. A change that would make the file larger than this store reads
    // is refused, and the file left as it was.
    // The look without the lock is at `section` alone.
    Result<bool> change(std::string_view section, const Needs& needs, const Apply& apply);
    // The file's document, read again only when the file has changed, holding at least
    // `section`; none when it cannot be read (readFailure_ says why). Valid until the next call.
    // A large file is read for its small groups alone (an excerpt), and whole only when a
    // section of the groups left out is asked for.
    const ini::Document* current(std::string_view section) const;
    const ini::Document* readExcerpt(std::string_view section, bool seenRegular) const;
    // The whole file, for a change. `seenRegular`: a regular file was found there just now.
    const ini::Document* readAgain(bool seenRegular = false) const;

    struct Parsed {
        std::optional<FileIdentity> identity;  // none: there was no file
        ini::Document document;
    };

    std::filesystem::path file_;
    FaultInjector fault_;
    mutable std::optional<Parsed> parsed_;
    mutable std::optional<long long> granularityNs_;  // of the file's file system, once known
    mutable std::optional<Failure> readFailure_;
    std::optional<Failure> notYetSafe_;
    // After a write found the lock held too long, the next ones do not wait for it again.
    bool lockContended_ = false;
};

}  // namespace obrisk
