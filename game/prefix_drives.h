// Windows paths inside a Wine prefix, read through a FileReader: the folder a drive path names
// there (each name found as Wine finds it), and the drive path by which the prefix reaches a
// folder of this system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace obrisk::game {

// "c:\quake2", "D:/Games": a drive letter and a colon.
bool HasDriveLetter(std::string_view path);

struct PrefixFolder {
    std::string localFolder;  // the folder the prefix's drive leads to, links followed
    std::string directory;    // "C:\GOG Games\Quake II\": the names as found, closing backslash
};

// The folder `drivePath` names in `prefix` (its dosdevices link, then each name exactly or, as
// Wine does, the first that differs only in letter case); none where any of it is not there.
std::optional<PrefixFolder> FolderInPrefix(FileReader& files, const std::string& prefix,
                                           std::string_view drivePath);

// `letter`, a colon and `rest` (names separated by '/') with backslashes and the closing one:
// 'Z', "home/me/q2" gives "Z:\home\me\q2\".
std::string DriveText(char letter, std::string_view rest);

// The drive path by which `prefix` names `folder` (an absolute path, links followed): through
// the drive whose folder is the longest start of it; none where no drive leads above it.
std::optional<std::string> DrivePathIn(FileReader& files, const std::string& prefix,
                                       const std::string& folder);

}  // namespace obrisk::game
