#include "settings/registry_store.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/windows_error.h"
#include "platform/windows_text.h"

namespace obrisk {
namespace {

constexpr std::string_view kHive = "HKEY_CURRENT_USER\\";
constexpr std::string_view kInUse = "the settings are in use by another program";

bool isAbsence(LSTATUS status) {
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND;
}

// An open registry key, closed when it goes.
std::wstring subkeyOf(const std::string& keyPath) {
    return wide(std::string_view(keyPath).substr(kHive.size()));
}

// The text of REG_SZ data as the registry gave it.
std::string textOf(const std::vector<BYTE>& data, DWORD size) {
    std::wstring w(size / sizeof(wchar_t), L'\0');
    if (!w.empty()) std::memcpy(w.data(), data.data(), w.size() * sizeof(wchar_t));
    // Usually stored with its terminator, but not always.
    if (!w.empty() && w.back() == L'\0') w.pop_back();
    return narrow(w);
}

// A Qt-based build stores a text beginning with "@" with that "@" doubled, and reads any text
// beginning with "@" and ending with ")" as one of its own typed forms. Doubling exactly those
// texts keeps every value the same for this store, for a Qt-based build and, for every other text
// beginning with "@", for a program that reads the registry as it stands.
std::string decoded(std::string raw) {
    if (raw.starts_with("@@")) raw.erase(0, 1);
    return raw;
}

std::string encoded(std::string_view value) {
    const bool doubled =
        value.starts_with("@@") || (value.starts_with('@') && value.ends_with(')'));
    std::string raw;
    if (doubled) raw += '@';
    raw += value;  // appended, not "@" + value, which GCC 12 at -O3 warns about wrongly
    return raw;
}

}  // namespace

struct RegistryStore::Stored {
    enum class Kind { absent, text, other, unreadable };
    Kind kind = Kind::absent;
    std::string text;  // the value as the launcher sees it, when it is text
    DWORD error = ERROR_SUCCESS;
};

struct RegistryStore::Fetched {
    struct Value {
        std::uint64_t written;  // the key's last write, when read
        Stored value;
    };
    std::map<Address, Value> values;
};

namespace {

std::uint64_t ticks(const FILETIME& t) {
    return std::uint64_t{t.dwHighDateTime} << 32 | t.dwLowDateTime;
}

// The time a key was last written to, which any change of one of its values moves on.
LSTATUS lastWritten(HKEY key, std::uint64_t& written) {
    FILETIME t{};
    const LSTATUS status = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, &t);
    written = ticks(t);
    return status;
}

// Whether a key last written at `written` can be trusted to show a later change by a newer
// time: two changes within one tick of the clock leave it the same, so only a key that has
// stood for a while is.
bool settled(std::uint64_t written) {
    constexpr std::uint64_t kWhile = 2 * 10'000'000;  // two seconds, in 100 ns
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return ticks(now) > written + kWhile;
}

}  // namespace

class RegistryStore::Mutex {
  public:
    explicit Mutex(std::string_view name)
        : h_(::CreateMutexW(nullptr, FALSE, wide(name).c_str())),
          error_(h_ ? ERROR_SUCCESS : ::GetLastError()) {}
    ~Mutex() {
        if (h_) ::CloseHandle(h_);
    }
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // WAIT_OBJECT_0 when this thread holds it, and also when its last holder ended without
    // giving it back (WAIT_ABANDONED): the registry changes are whole either way.
    DWORD take(std::chrono::milliseconds wait) {
        if (!h_) {
            ::SetLastError(error_);
            return WAIT_FAILED;
        }
        const DWORD got = ::WaitForSingleObject(h_, static_cast<DWORD>(wait.count()));
        return got == WAIT_ABANDONED ? WAIT_OBJECT_0 : got;
    }
    void give() { ::ReleaseMutex(h_); }

  private:
    HANDLE h_;
    DWORD error_;
};

RegistryStore::RegistryStore(std::string_view root, std::string_view mutexName,
                             std::chrono::milliseconds wait)
    : root_(root),
      wait_(wait),
      mutex_(std::make_unique<Mutex>(mutexName)),
      fetched_(std::make_unique<Fetched>()) {}

RegistryStore::~RegistryStore() = default;

RegistryStore::Key::~Key() {
    if (h_) ::RegCloseKey(h_);
}

long RegistryStore::readKey(const std::string& path, bool afresh, HKEY& key) const {
    if (afresh) readKeys_.erase(path);
    const auto [at, opening] = readKeys_.try_emplace(path);
    if (opening) {
        const LSTATUS status = ::RegOpenKeyExW(HKEY_CURRENT_USER, subkeyOf(path).c_str(), 0,
                                               KEY_QUERY_VALUE, at->second.out());
        if (status != ERROR_SUCCESS) {
            readKeys_.erase(at);
            return status;
        }
    }
    key = at->second.get();
    return ERROR_SUCCESS;
}

RegistryStore::Address RegistryStore::address(std::string_view app, std::string_view section,
                                              std::string_view key) const {
    std::string path(kHive);
    path.append(root_).append("\\").append(app).append("\\").append(section);
    return {std::move(path), std::string(key)};
}

RegistryStore::Stored RegistryStore::lookUp(const Address& at) const {
    Stored found;
    const std::wstring name = wide(at.second);
    DWORD type = REG_NONE;
    // Room for any directory or map name at the first ask; a longer value, or one that grew in
    // the meantime, is asked for again with the size the registry gave.
    std::vector<BYTE> data(512);
    DWORD size = 0;
    LSTATUS status = ERROR_SUCCESS;
    // A key kept open reads what a fresh opening would: deleted since, it says so, and the
    // path is opened again, which finds the key made in its place or none.
    std::uint64_t written = 0;
    bool dated = false;
    for (const bool afresh : {false, true}) {
        HKEY key = nullptr;
        status = readKey(at.first, afresh, key);
        if (status == ERROR_SUCCESS) status = lastWritten(key, written);
        dated = status == ERROR_SUCCESS;
        if (dated) {
            const auto kept = fetched_->values.find(at);
            if (kept != fetched_->values.end() && kept->second.written == written)
                return kept->second.value;
            do {
                size = static_cast<DWORD>(data.size());
                status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size);
                if (status == ERROR_MORE_DATA) data.resize(size);
            } while (status == ERROR_MORE_DATA);
        }
        if (status != ERROR_KEY_DELETED) break;
    }
    if (isAbsence(status)) {
        found.kind = Stored::Kind::absent;
    } else if (status != ERROR_SUCCESS) {
        found.kind = Stored::Kind::unreadable;
        found.error = static_cast<DWORD>(status);
        return found;
    } else if (type != REG_SZ) {
        found.kind = Stored::Kind::other;
    } else {
        found.kind = Stored::Kind::text;
        found.text = decoded(textOf(data, size));
    }
    if (dated && settled(written)) {
        fetched_->values.insert_or_assign(at, Fetched::Value{written, found});
    } else {
        fetched_->values.erase(at);
    }
    return found;
}

Outcome RegistryStore::store(const Address& at, std::string_view value) {
    fetched_->values.erase(at);
    Key key;
    LSTATUS status =
        ::RegCreateKeyExW(HKEY_CURRENT_USER, subkeyOf(at.first).c_str(), 0, nullptr,
                          REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, key.out(), nullptr);
    if (status == ERROR_SUCCESS) {
        const std::wstring w = wide(encoded(value));
        status = ::RegSetValueExW(key.get(), wide(at.second).c_str(), 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(w.c_str()),
                                  static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
    }
    if (status != ERROR_SUCCESS) {
        return Outcome::failure(at.first, windowsReason(static_cast<DWORD>(status)));
    }
    // Stored and seen by every program from here on; the flush only hurries it to the disk, so
    // its failure does not make the write a failed one.
    ::RegFlushKey(key.get());
    return success();
}

Outcome RegistryStore::erase(const Address& at) {
    fetched_->values.erase(at);
    Key key;
    LSTATUS status =
        ::RegOpenKeyExW(HKEY_CURRENT_USER, subkeyOf(at.first).c_str(), 0, KEY_SET_VALUE, key.out());
    if (status == ERROR_SUCCESS) status = ::RegDeleteValueW(key.get(), wide(at.second).c_str());
    if (isAbsence(status)) return success();
    if (status != ERROR_SUCCESS) {
        return Outcome::failure(at.first, windowsReason(static_cast<DWORD>(status)));
    }
    ::RegFlushKey(key.get());
    return success();
}

std::vector<Setting> RegistryStore::readSection(std::string_view app,
                                                std::string_view section) const {
    const Address at = address(app, section, "");
    const auto unreadable = [&](LSTATUS status) {
        readFailure_ = Failure{at.first, windowsReason(static_cast<DWORD>(status))};
        return std::vector<Setting>();
    };
    Key key;
    LSTATUS status = ::RegOpenKeyExW(HKEY_CURRENT_USER, subkeyOf(at.first).c_str(), 0,
                                     KEY_QUERY_VALUE, key.out());
    readFailure_.reset();
    if (isAbsence(status)) return {};
    if (status != ERROR_SUCCESS) return unreadable(status);
    DWORD longestName = 0, longestData = 0;
    status = ::RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &longestName, &longestData, nullptr, nullptr);
    if (status != ERROR_SUCCESS) return unreadable(status);
    std::vector<wchar_t> name(longestName + 1);
    std::vector<BYTE> data(longestData + sizeof(wchar_t));
    std::vector<Setting> found;
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = 0, size = 0, type = REG_NONE;
        do {
            nameSize = static_cast<DWORD>(name.size());
            size = static_cast<DWORD>(data.size());
            status = ::RegEnumValueW(key.get(), i, name.data(), &nameSize, nullptr, &type,
                                     data.data(), &size);
            // A value stored in the meantime may be longer than the longest was.
            if (status == ERROR_MORE_DATA) {
                name.resize(std::max<std::size_t>(name.size() * 2, 16384));
                data.resize(std::max<std::size_t>(data.size() * 2, size));
            }
        } while (status == ERROR_MORE_DATA);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) return unreadable(status);
        // A value that is not text reads as absent, so it is no setting here either.
        if (type != REG_SZ) continue;
        found.push_back(
            {narrow(std::wstring_view(name.data(), nameSize)), decoded(textOf(data, size))});
    }
    return found;
}

std::string RegistryStore::read(std::string_view app, std::string_view section,
                                std::string_view key, std::string_view fallback) const {
    const Address at = address(app, section, key);
    const Stored found = lookUp(at);
    if (found.kind == Stored::Kind::unreadable) {
        readFailure_ = Failure{at.first, windowsReason(found.error)};
    } else {
        readFailure_.reset();
    }
    if (found.kind == Stored::Kind::text) return found.text;
    if (found.kind == Stored::Kind::other) standIns_[at].insert(std::string(fallback));
    return std::string(fallback);
}

Outcome RegistryStore::write(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view value) {
    const Address at = address(app, section, key);
    const Stored found = lookUp(at);
    // Unchanged: not written (WriteSetting's promise), judged on the value as it stands now.
    if (found.kind == Stored::Kind::text && found.text == value) return success();
    // A value some other program stored that is not text is replaced only by a text that did not
    // come from this store in its place: putting back the default it was read as is no request.
    if (found.kind == Stored::Kind::other) {
        const auto it = standIns_.find(at);
        if (it != standIns_.end() && it->second.contains(std::string(value))) return success();
    }
    standIns_.erase(at);
    return store(at, value);
}

Outcome RegistryStore::remove(std::string_view app, std::string_view section,
                              std::string_view key) {
    const Address at = address(app, section, key);
    standIns_.erase(at);
    return erase(at);
}

template <class Change>
Result<bool> RegistryStore::exclusively(const Address& at, Change change) {
    const DWORD got = mutex_->take(busy_ ? std::chrono::milliseconds(0) : wait_);
    if (got == WAIT_TIMEOUT) {
        busy_ = true;
        return Result<bool>::failure(at.first, std::string(kInUse));
    }
    if (got != WAIT_OBJECT_0)
        return Result<bool>::failure(at.first, windowsReason(::GetLastError()));
    busy_ = false;
    const Result<bool> changed = change();
    mutex_->give();
    return changed;
}

Result<bool> RegistryStore::writeIfFree(std::string_view app, std::string_view section,
                                        std::string_view key, std::string_view value) {
    const Address at = address(app, section, key);
    return exclusively(at, [&]() -> Result<bool> {
        // A value that is not text is somebody's, whatever it holds: the slot is not free.
        const Stored found = lookUp(at);
        if (found.kind == Stored::Kind::unreadable) {
            return Result<bool>::failure(at.first, windowsReason(found.error));
        }
        const bool free = found.kind == Stored::Kind::absent ||
                          (found.kind == Stored::Kind::text && found.text.empty());
        if (!free) return false;
        const Outcome stored = store(at, value);
        if (!stored.ok()) {
            return Result<bool>::failure(stored.failure());
        }
        return true;
    });
}

Outcome RegistryStore::writeUnless(std::string_view app, std::string_view section,
                                   std::string_view key, std::string_view value,
                                   const SectionVeto& veto) {
    const Address at = address(app, section, key);
    const Result<bool> r = exclusively(at, [&]() -> Result<bool> {
        const std::vector<Setting> entries = readSection(app, section);
        if (readFailure_) return Result<bool>::failure(*readFailure_);
        if (std::optional<Failure> refused = veto(entries))
            return Result<bool>::failure(std::move(*refused));
        standIns_.erase(at);
        const Outcome stored = store(at, value);
        if (!stored.ok()) return Result<bool>::failure(stored.failure());
        return true;
    });
    if (!r.ok()) return Outcome::failure(r.failure());
    return success();
}

Result<std::optional<std::size_t>> RegistryStore::removeFirstHolding(
    std::string_view app, std::string_view section, std::span<const std::string> keys,
    std::string_view expected) {
    if (keys.empty()) return std::optional<std::size_t>();
    std::optional<std::size_t> removed;
    const Result<bool> r = exclusively(address(app, section, keys[0]), [&]() -> Result<bool> {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Address at = address(app, section, keys[i]);
            const Stored found = lookUp(at);
            if (found.kind == Stored::Kind::unreadable) {
                return Result<bool>::failure(at.first, windowsReason(found.error));
            }
            if (found.kind != Stored::Kind::text || found.text != expected) continue;
            const Outcome erased = erase(at);
            if (!erased.ok()) return Result<bool>::failure(erased.failure());
            removed = i;
            return true;
        }
        return false;
    });
    if (!r.ok()) return Result<std::optional<std::size_t>>::failure(r.failure());
    return removed;
}

}  // namespace obrisk
