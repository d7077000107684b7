// Windows paths on Linux, as Wine gives them meaning: "c:\quake2\" is the folder that the link
// dosdevices/c: of the user's Wine prefix leads to, with each further name found as Wine finds
// it. Linux only; Windows has its drives itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/outcome.h"

namespace obrisk {

// "c:\quake2\", "D:/Games/": a drive letter and a colon.
bool IsDrivePath(std::string_view path);

// $WINEPREFIX when it is set and absolute, else ~/.wine; empty when there is no home folder.
std::string DefaultWinePrefix();

// The prefix Windows paths go through.
struct WinePrefix {
    std::string path;
    bool chosen = false;       // the player's own choice: neither $WINEPREFIX nor ~/.wine
    bool environment = false;  // $WINEPREFIX's, which sets the player's choice aside
};

// $WINEPREFIX when it is set and absolute, else `chosen` when it is not empty, else ~/.wine.
WinePrefix WinePrefixFor(std::string_view chosen);

struct DrivePath {
    std::string linuxPath;    // the Linux path; names not found are kept as typed, after '/'
    std::string windowsPath;  // "C:\quake2", as Windows names what was found
    bool found = true;        // whether every name was there
    std::string driveLink;    // ".../dosdevices/c:"
    std::string missing;      // "quake2": the names from the drive to the first one not there
};

// The Linux path that the drive path `path` names in `prefix`: each name exactly, else the
// first in name order that differs only in letter case. ".." and "." are taken as Windows
// takes them. Fails with NoWinePrefix or NoWineDrive; a name not found is not a failure here.
Result<DrivePath> ResolveDrivePath(std::string_view path, const std::string& prefix);
// The same in `prefix`, its failures marked as the chosen prefix's where it is; a chosen prefix
// that is not an absolute path is none.
Result<DrivePath> ResolveDrivePath(std::string_view path, const WinePrefix& prefix);
// How ResolveDrivePath would fail for `path`, without mapping its names.
std::optional<Failure> DriveUnreachable(std::string_view path, const WinePrefix& prefix);

// The nearest folder at or above `folder` that is a Wine prefix, or empty.
std::string PrefixHolding(const std::string& folder);

// The drive path ("c:\quake2\") by which `prefix` names the existing folder `folder`: the drive
// whose folder is the longest start of it, else its z: form.
std::string DrivePathOf(const std::string& folder, const std::string& prefix);

}  // namespace obrisk
