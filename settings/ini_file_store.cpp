#include "settings/ini_file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "settings/config_path.h"
#include "settings/settings_lock.h"

namespace obrisk {
namespace {

Result<std::string> readWhole(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file yet, or no folder yet, is an empty store.
        if (errno == ENOENT) return std::string();
        return Result<std::string>::failure(file.string(), std::strerror(errno));
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            return Result<std::string>::failure(file.string(), std::strerror(error));
        }
    }
    ::close(fd);
    return bytes;
}

Outcome asOutcome(const Result<bool>& r) {
    if (!r.ok()) return Outcome::failure(r.failure().subject, r.failure().reason);
    return success();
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

Result<ini::Document> IniFileStore::load() const {
    Result<std::string> bytes = readWhole(file_);
    if (!bytes.ok()) {
        readFailure_ = bytes.failure();
        return Result<ini::Document>::failure(bytes.failure().subject, bytes.failure().reason);
    }
    readFailure_.reset();
    return ini::Document(bytes.value());
}

// The application name is that of the file, fixed when the store is made.
std::string IniFileStore::read(std::string_view, std::string_view section, std::string_view key,
                               std::string_view fallback) const {
    const Result<ini::Document> doc = load();
    if (!doc.ok()) return std::string(fallback);
    return doc.value().value(section, key).value_or(std::string(fallback));
}

Result<bool> IniFileStore::change(const Change& apply) {
    notYetSafe_.reset();
    {
        // Rewriting what the file already holds would cost a lock and two fsyncs per keystroke.
        Result<ini::Document> now = load();
        if (!now.ok()) return Result<bool>::failure(now.failure().subject, now.failure().reason);
        ini::Document trial = now.value();
        if (!apply(trial)) return false;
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
        return Result<bool>::failure(lock.failure().subject, lock.failure().reason);
    }
    lockContended_ = false;

    // Another copy may have written since the look above: change the file as it is now.
    Result<ini::Document> current = load();
    if (!current.ok())
        return Result<bool>::failure(current.failure().subject, current.failure().reason);
    ini::Document doc = current.value();
    if (!apply(doc)) return false;
    const Result<Replaced> replaced = ReplaceFile(file_, doc.bytes(), fault_);
    if (!replaced.ok())
        return Result<bool>::failure(replaced.failure().subject, replaced.failure().reason);
    notYetSafe_ = replaced.value().notYetSafe;
    return true;
}

Outcome IniFileStore::write(std::string_view, std::string_view section, std::string_view key,
                            std::string_view value) {
    return asOutcome(change([&](ini::Document& doc) {
        if (doc.value(section, key) == value) return false;
        doc.set(section, key, value);
        return true;
    }));
}

Outcome IniFileStore::remove(std::string_view, std::string_view section, std::string_view key) {
    return asOutcome(change([&](ini::Document& doc) { return doc.remove(section, key); }));
}

Result<bool> IniFileStore::writeIfFree(std::string_view, std::string_view section,
                                       std::string_view key, std::string_view value) {
    bool taken = false;
    Result<bool> r = change([&](ini::Document& doc) {
        taken = !doc.value(section, key).value_or("").empty();
        if (taken || doc.value(section, key) == value) return false;
        doc.set(section, key, value);
        return true;
    });
    if (!r.ok()) return r;
    return !taken;
}

Result<bool> IniFileStore::removeIfHolds(std::string_view, std::string_view section,
                                         std::string_view key, std::string_view expected) {
    return change([&](ini::Document& doc) {
        if (doc.value(section, key) != expected) return false;
        return doc.remove(section, key);
    });
}

}  // namespace obrisk
