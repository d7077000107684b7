// The places a Windows command line names, for the program lookup: found as CreateProcessW
// would find them (".exe" added to a name without an extension, SearchPathW's order for a name
// without a folder), from the current directory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_reader.h"
#include "platform/program_lookup.h"

namespace obrisk {

class WindowsProgramPlaces final : public ProgramPlaces {
  public:
    std::vector<std::size_t> separators(std::string_view line) const override;
    bool isFolder(std::string_view folder) override;
    // Windows has its drives itself: a folder that is not there is only missing.
    std::optional<Failure> unreachable(std::string_view) override { return std::nullopt; }
    std::string fileOf(std::string_view name) override;
    Result<EntryKind> kindOf(const std::string& file) override;
    Result<std::string> runnable(const std::string& file, EntryKind kind) override;
    Result<std::string> search(std::string_view name) override;

    std::uint16_t machine = 0;  // of the program found

  private:
    std::unique_ptr<FileReader> files_ = makeNativeFileReader();
};

}  // namespace obrisk
