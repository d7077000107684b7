// The file reader on Windows: files are opened sharing everything, so that the game or an editor
// holding them open neither stops the launcher nor is stopped by it, and only disk files are read.
#include <algorithm>
#include <system_error>

#include "platform/file_reader.h"
#include "platform/windows_error.h"
#include "platform/windows_text.h"

namespace obrisk {
namespace {

// 100 ns ticks from 1601 to 1970.
constexpr std::int64_t kUnixEpochTicks = 116444736000000000;

std::int64_t ns(std::int64_t ticks) {
    return (ticks - kUnixEpochTicks) * 100;
}

std::int64_t ns(const FILETIME& t) {
    return ns(static_cast<std::int64_t>(static_cast<std::uint64_t>(t.dwHighDateTime) << 32 |
                                        t.dwLowDateTime));
}

std::uint64_t join32(DWORD high, DWORD low) {
    return static_cast<std::uint64_t>(high) << 32 | low;
}

Cause causeOf(DWORD error) {
    // ERROR_DIRECTORY: a folder's name that names something else, as ENOTDIR.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                   error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
                   error == ERROR_DIRECTORY
               ? Cause::NotFound
               : Cause::Other;
}

template <class T>
Result<T> systemFailure(const std::string& subject) {
    const DWORD error = ::GetLastError();
    return Result<T>::failure(subject, windowsReason(error), causeOf(error));
}

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE h_;
};

// Opened through links, folders included, sharing everything.
HANDLE open(const std::string& path, DWORD access) {
    return ::CreateFileW(wide(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// What an open handle is; false with the last error set when it cannot be told. With
// `identity`, the volume's serial number and the file's index too, which tell the file from any
// other: asking for the serial costs Wine a question to its mount manager, forty times the rest.
bool describe(HANDLE h, Entry& entry, bool identity) {
    switch (::GetFileType(h)) {
        case FILE_TYPE_PIPE:
            entry.kind = EntryKind::Fifo;
            return true;
        case FILE_TYPE_CHAR:
            entry.kind = EntryKind::Device;
            return true;
        case FILE_TYPE_DISK:
            break;
        default:
            entry.kind = EntryKind::Other;
            return true;
    }
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!::GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) ||
        !::GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard)) {
        return false;
    }
    entry.kind = standard.Directory || basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY
                     ? EntryKind::Folder
                     : EntryKind::File;
    entry.stamp.size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    entry.stamp.modifiedNs = ns(basic.LastWriteTime.QuadPart);
    // The change time moves on renames and attribute changes too, where the system keeps one.
    entry.stamp.changedNs = ns(basic.ChangeTime.QuadPart);
    if (!identity) return true;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info)) return false;
    entry.stamp.device = info.dwVolumeSerialNumber;
    entry.stamp.inode = join32(info.nFileIndexHigh, info.nFileIndexLow);
    return true;
}

// That the handle `h` to `file` is open on a regular file, and its size.
Outcome describeRegular(const Handle& h, const std::string& file, std::uint64_t& size) {
    if (!h.ok()) return systemFailure<Done>(file);
    Entry entry;
    if (!describe(h.get(), entry, false)) return systemFailure<Done>(file);
    if (entry.kind != EntryKind::File) {
        return Outcome::failure(
            file, std::string("it is not a regular file but ") + KindWord(entry.kind));
    }
    size = entry.stamp.size;
    return success();
}

// Up to `length` bytes from `offset` of the open `file` of `size` bytes, never past its end.
Result<std::string> readOpened(HANDLE h, std::uint64_t size, const std::string& file,
                               std::uint64_t offset, std::size_t length) {
    if (offset >= size) return std::string();
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset)),
                      '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(h, bytes.data() + done, want, &got, &at)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            return systemFailure<std::string>(file);
        }
        if (got == 0) break;  // shorter now than it was a moment ago
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

class WindowsFileReader final : public FileReader {
    Result<Entry> looked(const std::string& path, bool identity) {
        const Handle h(open(path, FILE_READ_ATTRIBUTES));
        if (!h.ok()) return systemFailure<Entry>(path);
        Entry entry{path, EntryKind::Other, {}};
        if (!describe(h.get(), entry, identity)) return systemFailure<Entry>(path);
        return entry;
    }

  public:
    Result<std::vector<Entry>> list(const std::string& folder) override {
        WIN32_FIND_DATAW data{};
        const HANDLE find =
            ::FindFirstFileExW(wide(join(folder, "*")).c_str(), FindExInfoBasic, &data,
                               FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (find == INVALID_HANDLE_VALUE) return systemFailure<std::vector<Entry>>(folder);
        std::vector<Entry> entries;
        do {
            const std::wstring_view name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            Entry entry{narrow(name), EntryKind::File, {}};
            if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                // A link: what it leads to counts, and a dangling one is not there.
                Result<Entry> target = look(join(folder, entry.name));
                if (!target.ok()) continue;
                entry.kind = target.value().kind;
                entry.stamp = target.value().stamp;
            } else {
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    entry.kind = EntryKind::Folder;
                }
                entry.stamp.size = join32(data.nFileSizeHigh, data.nFileSizeLow);
                entry.stamp.modifiedNs = ns(data.ftLastWriteTime);
                entry.stamp.changedNs = entry.stamp.modifiedNs;
            }
            entries.push_back(std::move(entry));
        } while (::FindNextFileW(find, &data));
        const DWORD error = ::GetLastError();
        ::FindClose(find);
        if (error != ERROR_NO_MORE_FILES) {
            return Result<std::vector<Entry>>::failure(folder, windowsReason(error));
        }
        return entries;
    }

    Result<Entry> look(const std::string& path) override { return looked(path, true); }
    Result<Entry> lookKind(const std::string& path) override { return looked(path, false); }

    // One call without a handle: opening one costs Wine forty times as much. The attributes
    // stand in for the device, which this call does not give, so that a kind change shows.
    Result<Stamp> glance(const std::string& path) override {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!::GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data)) {
            return systemFailure<Stamp>(path);
        }
        Stamp stamp;
        stamp.device = data.dwFileAttributes;
        stamp.size = join32(data.nFileSizeHigh, data.nFileSizeLow);
        stamp.modifiedNs = ns(data.ftLastWriteTime);
        stamp.changedNs = ns(data.ftCreationTime);
        return stamp;
    }

    Result<std::string> read(const std::string& file, std::uint64_t offset,
                             std::size_t length) override {
        const Handle h(open(file, GENERIC_READ));
        std::uint64_t size = 0;
        if (const Outcome opened = describeRegular(h, file, size); !opened.ok()) {
            return Result<std::string>::failure(opened.failure());
        }
        return readOpened(h.get(), size, file, offset, length);
    }

    Outcome readEach(const std::string& file,
                     const std::function<void(const ReadAt&)>& reads) override {
        const Handle h(open(file, GENERIC_READ));
        std::uint64_t size = 0;
        if (const Outcome opened = describeRegular(h, file, size); !opened.ok()) return opened;
        reads([&](std::uint64_t offset, std::size_t length) {
            return readOpened(h.get(), size, file, offset, length);
        });
        return success();
    }

    Result<std::string> resolve(const std::string& path) override {
        const Handle h(open(path, 0));
        if (!h.ok()) return systemFailure<std::string>(path);
        std::wstring resolved(MAX_PATH, L'\0');
        for (;;) {
            const DWORD n = ::GetFinalPathNameByHandleW(
                h.get(), resolved.data(), static_cast<DWORD>(resolved.size()), VOLUME_NAME_DOS);
            if (n == 0) return systemFailure<std::string>(path);
            if (n < resolved.size()) {
                resolved.resize(n);
                break;
            }
            resolved.resize(n);  // n counts the terminator when the room was short
        }
        // The system names the path in its long form; the drive form is what players write.
        if (resolved.starts_with(L"\\\\?\\UNC\\")) {
            resolved.replace(0, 8, L"\\\\");
        } else if (resolved.starts_with(L"\\\\?\\")) {
            resolved.erase(0, 4);
        }
        return narrow(resolved);
    }

    std::string join(std::string_view folder, std::string_view name) const override {
        std::string path(folder);
        if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
        return path.append(name);
    }
};

}  // namespace

std::unique_ptr<FileReader> makeNativeFileReader() {
    return std::make_unique<WindowsFileReader>();
}

}  // namespace obrisk
