// Reading folders that other programs wrote (the game's, Wine's) without being held or flooded by
// them: what is there, what each thing is, and bounded reads of regular files only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace obrisk {

enum class EntryKind { File, Folder, Fifo, Device, Socket, Other };

// "a file", "a folder", "a FIFO", "a device", "a socket", "something else": for messages.
const char* KindWord(EntryKind kind);

// What a file or folder is, by the fields that change whenever its content may have changed.
// Times are nanoseconds since 1970; a folder listing on Windows leaves device and inode 0.
struct Stamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const Stamp&) const = default;
};

struct Entry {
    std::string name;
    EntryKind kind = EntryKind::Other;
    Stamp stamp;
};

// Up to `length` bytes from `offset` of a file already opened, as FileReader::read gives them.
using ReadAt = std::function<Result<std::string>(std::uint64_t offset, std::size_t length)>;

class FileReader {
  public:
    virtual ~FileReader() = default;
    // The entries of a folder (after links), without "." and "..".
    virtual Result<std::vector<Entry>> list(const std::string& folder) = 0;
    // What `path` is (after links); Cause::NotFound when nothing is there.
    virtual Result<Entry> look(const std::string& path) = 0;
    // What `path` is and its size, for a caller that need not tell one file from another: the
    // stamp may lack the device and inode, where the platform charges for them (Wine asks its
    // mount manager for a volume's serial number).
    virtual Result<Entry> lookKind(const std::string& path) { return look(path); }
    // Up to `length` bytes from `offset` of a regular file, opened without blocking (a FIFO never
    // holds the caller), never past its end: fewer bytes at the end of the file.
    virtual Result<std::string> read(const std::string& file, std::uint64_t offset,
                                     std::size_t length) = 0;
    // `reads` run on the file opened once, as read() opens it (a regular file only), for many
    // reads at the cost of one open; the open's failure, and then `reads` does not run. Readers
    // that open nothing of their own make each read through read().
    virtual Outcome readEach(const std::string& file,
                             const std::function<void(const ReadAt&)>& reads) {
        reads([&](std::uint64_t offset, std::size_t length) { return read(file, offset, length); });
        return success();
    }
    // What `path` is now, for telling whether it changed since an earlier glance: as cheaply as
    // the platform tells it, which may leave fields out (Windows opens no handle for it).
    virtual Result<Stamp> glance(const std::string& path) {
        const Result<Entry> seen = look(path);
        if (!seen.ok()) return Result<Stamp>::failure(seen.failure());
        return seen.value().stamp;
    }
    // `path` with every link followed, as an absolute path.
    virtual Result<std::string> resolve(const std::string& path) = 0;
    // `folder` and `name` joined with the platform's separator.
    virtual std::string join(std::string_view folder, std::string_view name) const = 0;
};

std::unique_ptr<FileReader> makeNativeFileReader();

inline const char* KindWord(EntryKind kind) {
    switch (kind) {
        case EntryKind::File:
            return "a file";
        case EntryKind::Folder:
            return "a folder";
        case EntryKind::Fifo:
            return "a FIFO";
        case EntryKind::Device:
            return "a device";
        case EntryKind::Socket:
            return "a socket";
        case EntryKind::Other:
            break;
    }
    return "something else";
}

}  // namespace obrisk
