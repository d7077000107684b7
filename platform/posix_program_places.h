// The places a Linux command line names, for the program lookup: Linux paths, paths relative to
// the launch folder, and drive paths through Wine's drives.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/program_lookup.h"
#include "platform/wine_drives.h"

namespace obrisk {

// What a file's first bytes say it is: a Windows program's PE machine, or only "MZ" without a
// PE header.
struct FileStart {
    bool mz = false;
    std::optional<std::uint16_t> machine;
};

// The first bytes of the programs looked up, kept from one lookup to the next while the file is
// the same one: the same inode, size and times, those times older than a tick of the clock that
// stamps them, so that any change since would have moved them.
class FileStarts {
  public:
    std::optional<FileStart> find(const std::string& path, const struct stat& now) const;
    // `read`: the opened file's own answer.
    void keep(const std::string& path, const struct stat& read, const FileStart& start);

  private:
    struct Kept {
        struct stat st;
        FileStart start;
    };
    std::map<std::string, Kept, std::less<>> kept_;
};

class PosixProgramPlaces final : public ProgramPlaces {
  public:
    // `base`: the folder a relative name is taken from; empty: the current one. Drive paths go
    // through `prefix`. `starts`, where given, keeps what programs' first bytes said.
    PosixProgramPlaces(std::string base, WinePrefix prefix, FileStarts* starts = nullptr)
        : base_(std::move(base)), prefix_(std::move(prefix)), starts_(starts) {}

    std::vector<std::size_t> separators(std::string_view line) const override;
    bool isFolder(std::string_view folder) override;
    bool nothingBelowMissing(std::string_view line) const override;
    std::optional<Failure> unreachable(std::string_view folder) override;
    std::string fileOf(std::string_view name) override { return std::string(name); }
    Result<EntryKind> kindOf(const std::string& file) override;
    Result<std::string> runnable(const std::string& file, EntryKind kind) override;
    Result<std::string> search(std::string_view name) override;

    std::optional<std::uint16_t> machine;  // of the Windows program found

  private:
    // The Linux path of `path`; none for a drive path Wine has no drive or prefix for.
    std::optional<std::string> local(std::string_view path) const;

    // What the system says of `path`, asked once a lookup.
    struct Answer {
        int error = 0;
        struct stat st {};
    };
    const Answer& statOf(const std::string& path);

    FileStart startOf(const std::string& path, const Answer& seen);

    std::string base_;
    WinePrefix prefix_;
    FileStarts* starts_;
    std::map<std::string, Answer, std::less<>> answers_;
};

}  // namespace obrisk
