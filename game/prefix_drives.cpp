#include "game/prefix_drives.h"

#include <vector>

#include "game/ascii_case.h"
#include "game/installation.h"
#include "platform/drive_path_names.h"

namespace obrisk::game {
namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool startsFolder(const std::string& start, const std::string& folder) {
    if (start == "/") return folder.starts_with('/');
    return folder.starts_with(start) &&
           (folder.size() == start.size() || folder[start.size()] == '/');
}

}  // namespace

bool HasDriveLetter(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && AsciiLower(path[0]) >= 'a' &&
           AsciiLower(path[0]) <= 'z';
}

std::optional<PrefixFolder> FolderInPrefix(FileReader& files, const std::string& prefix,
                                           std::string_view drivePath) {
    if (!HasDriveLetter(drivePath)) return std::nullopt;
    const std::string link =
        files.join(files.join(prefix, "dosdevices"), std::string{AsciiLower(drivePath[0]), ':'});
    const Result<std::string> drive = files.resolve(link);
    if (!drive.ok() || !IsFolder(files, drive.value())) return std::nullopt;
    std::string folder = drive.value();
    std::string directory{upper(drivePath[0]), ':', '\\'};
    for (const std::string& name : DrivePathNames(drivePath.substr(2))) {
        const std::optional<std::string> found = NameInFolder(files, folder, name);
        if (!found) return std::nullopt;
        folder = files.join(folder, *found);
        directory.append(*found).append("\\");
    }
    if (!IsFolder(files, folder)) return std::nullopt;
    return PrefixFolder{folder, directory};
}

std::string DriveText(char letter, std::string_view rest) {
    std::string text{upper(letter), ':', '\\'};
    for (const std::string& name : DrivePathNames(rest)) text.append(name).append("\\");
    return text;
}

std::optional<std::string> DrivePathIn(FileReader& files, const std::string& prefix,
                                       const std::string& folder) {
    const std::string dosdevices = files.join(prefix, "dosdevices");
    const Result<std::vector<Entry>> links = files.list(dosdevices);
    if (!links.ok()) return std::nullopt;
    std::optional<char> bestLetter;
    std::string bestFolder;
    for (const Entry& link : links.value()) {
        // Serial ports and the like stand beside the drives ("com1"); drives are "x:".
        if (link.kind != EntryKind::Folder || !HasDriveLetter(link.name) || link.name.size() != 2) {
            continue;
        }
        const Result<std::string> to = files.resolve(files.join(dosdevices, link.name));
        if (!to.ok() || !startsFolder(to.value(), folder)) continue;
        // Of two drives to one folder, the first letter, so that every run says the same.
        const char letter = AsciiLower(link.name[0]);
        if (!bestLetter || to.value().size() > bestFolder.size() ||
            (to.value().size() == bestFolder.size() && letter < *bestLetter)) {
            bestLetter = letter;
            bestFolder = to.value();
        }
    }
    if (!bestLetter) return std::nullopt;
    return DriveText(*bestLetter, bestFolder == "/" ? folder : folder.substr(bestFolder.size()));
}

}  // namespace obrisk::game
