// Where a wine program's installation lies, so that its own files can be looked at: the ones
// that tell whether it runs 32-bit programs, and the wine.inf it sets up prefixes from.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace obrisk::game {

struct WineInstallation {
    std::string root;     // PREFIX of PREFIX/bin/wine, or of a loader in PREFIX/lib/wine
    std::string flavour;  // "wine", or Debian's "wine-development", the name of its folders
};

// The installation `wineProgram` (links followed) belongs to; none when it is not a file, not
// named wine..., or in a layout this does not know, so that nothing is claimed about it.
std::optional<WineInstallation> FindWineInstallation(FileReader& files,
                                                     const std::string& wineProgram);

// `root` and `names` joined with the reader's separator.
std::string JoinUnder(FileReader& files, std::string root,
                      std::initializer_list<std::string_view> names);

}  // namespace obrisk::game
