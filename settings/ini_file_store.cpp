#include "settings/ini_file_store.h"

#include <sys/stat.h>

#include <system_error>

#include "settings/config_path.h"
#include "settings/ini_excerpt.h"
#include "settings/settings_lock.h"

namespace obrisk {
namespace {

Outcome asOutcome(const Result<bool>& r) {
    if (!r.ok()) return Outcome::failure(r.failure());
    return success();
}

std::vector<Setting> settingsIn(const ini::Document& doc, std::string_view section) {
    std::vector<Setting> found;
    for (auto& [key, value] : doc.entries(section))
        found.push_back({std::move(key), std::move(value)});
    return found;
}

std::string wouldBeTooLarge() {
    return "the change would make it larger than " +
           std::to_string(kMaxSettingsFileSize / (1024 * 1024)) +
           " MB, too large to be the launcher's settings";
}

}  // namespace

IniFileStore::IniFileStore(std::filesystem::path file, FaultInjector fault)
    : file_(std::move(file)), fault_(std::move(fault)) {}

IniFileStore IniFileStore::forUser() {
    return IniFileStore(SettingsFilePath(kAppName));
}

std::filesystem::path IniFileStore::lockFile() const {
    // Not "Obrisk2.conf.lock": the released version's lock of that name is left alone.
    std::filesystem::path p = file_;
    p += ".flock";
    return p;
}

const ini::Document* IniFileStore::current(std::string_view section) const {
    const auto now = IdentityOf(file_);
    if (!now.ok()) {
        readFailure_ = now.failure();
        parsed_.reset();
        return nullptr;
    }
    const bool regular = now.value() && S_ISREG(now.value()->mode);
    // Unchanged since it was read: the same file, size and times, and not changed so lately
    // that a rewrite within the same timestamp could hide.
    if (now.value() && !granularityNs_)
        granularityNs_ = TimestampGranularityNs(file_.parent_path());
    if (parsed_ && parsed_->identity == now.value() &&
        (!now.value() || !now.value()->changedWithin(*granularityNs_))) {
        readFailure_.reset();
        if (parsed_->document.holds(section)) return &parsed_->document;
        return readAgain(regular);
    }
    return readExcerpt(section, regular);
}

const ini::Document* IniFileStore::readExcerpt(std::string_view section, bool seenRegular) const {
    ini::Excerpt excerpt;
    const Result<std::optional<FileIdentity>> identity = ReadRegularFileInParts(
        file_, [&](std::string_view part) { excerpt.add(part); }, seenRegular);
    if (!identity.ok()) {
        readFailure_ = identity.failure();
        parsed_.reset();
        return nullptr;
    }
    readFailure_.reset();
    parsed_ = Parsed{identity.value(), std::move(excerpt).finish()};
    // A section of the groups left out is read from the whole file.
    if (!parsed_->document.holds(section)) return readAgain(seenRegular);
    return &parsed_->document;
}

const ini::Document* IniFileStore::readAgain(bool seenRegular) const {
    Result<FileContent> content = ReadRegularFile(file_, seenRegular);
    if (!content.ok()) {
        readFailure_ = content.failure();
        parsed_.reset();
        return nullptr;
    }
    readFailure_.reset();
    parsed_ = Parsed{content.value().identity, ini::Document(std::move(content.value().bytes))};
    return &parsed_->document;
}

// The application name is that of the file, fixed when the store is made.
std::string IniFileStore::read(std::string_view, std::string_view section, std::string_view key,
                               std::string_view fallback) const {
    const ini::Document* doc = current(section);
    if (!doc) return std::string(fallback);
    return doc->value(section, key).value_or(std::string(fallback));
}

std::vector<Setting> IniFileStore::readSection(std::string_view, std::string_view section) const {
    const ini::Document* doc = current(section);
    if (!doc) return {};
    return settingsIn(*doc, section);
}

Result<bool> IniFileStore::change(std::string_view section, const Needs& needs,
                                  const Apply& apply) {
    notYetSafe_.reset();
    // A change with nothing to do, such as an unchanged value (WriteSetting's promise), is made
    // on this look at the file as it stands, without a lock or an fsync. A change refused on
    // this look is asked again under the lock: another copy may make room.
    if (const ini::Document* now = current(section); !now) {
        return Result<bool>::failure(*readFailure_);
    } else if (const Result<bool> needed = needs(*now); needed.ok() && !needed.value()) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return Result<bool>::failure(file_.parent_path().string(), ec.message());

    const Result<SettingsLock> lock = SettingsLock::take(
        lockFile(), lockContended_ ? std::chrono::milliseconds(0) : kLockPatience);
    if (!lock.ok()) {
        if (lock.failure().reason == kSettingsInUse) {
            lockContended_ = true;
            return Result<bool>::failure(file_.string(), std::string(kSettingsInUse));
        }
        return Result<bool>::failure(lock.failure());
    }
    lockContended_ = false;

    // Another copy may have written since the look above: change the file as it is now.
    const ini::Document* latest = readAgain();
    if (!latest) return Result<bool>::failure(*readFailure_);
    if (const Result<bool> needed = needs(*latest); !needed.ok() || !needed.value()) return needed;
    ini::Document doc = *latest;
    apply(doc);
    // A file past the bound would not be read again: every setting would vanish at the next read.
    if (doc.bytes().size() > kMaxSettingsFileSize)
        return Result<bool>::failure(file_.string(), wouldBeTooLarge());
    const Result<Replaced> replaced = ReplaceFile(file_, doc.bytes(), fault_);
    if (!replaced.ok()) return Result<bool>::failure(replaced.failure());
    notYetSafe_ = replaced.value().notYetSafe;
    // What was just written is what the file holds, as long as no one else has changed it.
    if (const auto written = IdentityOf(file_); written.ok() && written.value()) {
        parsed_ = Parsed{written.value(), std::move(doc)};
    } else {
        parsed_.reset();
    }
    return true;
}

Outcome IniFileStore::write(std::string_view, std::string_view section, std::string_view key,
                            std::string_view value) {
    return asOutcome(change(
        section, [&](const ini::Document& doc) { return doc.value(section, key) != value; },
        [&](ini::Document& doc) { doc.set(section, key, value); }));
}

Outcome IniFileStore::remove(std::string_view, std::string_view section, std::string_view key) {
    return asOutcome(change(
        section, [&](const ini::Document& doc) { return doc.value(section, key).has_value(); },
        [&](ini::Document& doc) { doc.remove(section, key); }));
}

Result<bool> IniFileStore::writeIfFree(std::string_view, std::string_view section,
                                       std::string_view key, std::string_view value) {
    bool taken = false;
    Result<bool> r = change(
        section,
        [&](const ini::Document& doc) {
            taken = !doc.value(section, key).value_or("").empty();
            return !taken && doc.value(section, key) != value;
        },
        [&](ini::Document& doc) { doc.set(section, key, value); });
    if (!r.ok()) return r;
    return !taken;
}

Outcome IniFileStore::writeUnless(std::string_view, std::string_view section, std::string_view key,
                                  std::string_view value, const SectionVeto& veto) {
    return asOutcome(change(
        section,
        [&](const ini::Document& doc) -> Result<bool> {
            if (doc.value(section, key) == value) return false;
            if (std::optional<Failure> refused = veto(settingsIn(doc, section)))
                return Result<bool>::failure(std::move(*refused));
            return true;
        },
        [&](ini::Document& doc) { doc.set(section, key, value); }));
}

Result<std::optional<std::size_t>> IniFileStore::removeFirstHolding(
    std::string_view, std::string_view section, std::span<const std::string> keys,
    std::string_view expected) {
    std::optional<std::size_t> holding;
    const auto first = [&](const ini::Document& doc) {
        holding.reset();
        for (std::size_t i = 0; i < keys.size() && !holding; ++i) {
            if (doc.value(section, keys[i]) == expected) holding = i;
        }
        return holding.has_value();
    };
    const Result<bool> r =
        change(section, first, [&](ini::Document& doc) { doc.remove(section, keys[*holding]); });
    if (!r.ok()) return Result<std::optional<std::size_t>>::failure(r.failure());
    return holding;
}

}  // namespace obrisk
