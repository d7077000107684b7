#include "platform/wine_drives.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/drive_path_names.h"

namespace obrisk {
namespace {

namespace fs = std::filesystem;

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name in `dir` that Wine takes for `name`: itself when it is there, else the first in
// name order that differs from it only in letter case.
std::optional<std::string> findName(const std::string& dir, const std::string& name) {
    // No folder holds a longer name: not worth a listing.
    if (name.size() > NAME_MAX) return std::nullopt;
    struct stat st {};
    if (::lstat((dir + "/" + name).c_str(), &st) == 0) return name;
    std::optional<std::string> best;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (sameIgnoringCase(entry, name) && (!best || entry < *best)) best = entry;
    }
    return best;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        return pw->pw_dir;
    }
    return {};
}

bool startsFolder(const std::string& start, const std::string& folder) {
    if (start == "/") return true;
    return folder.compare(0, start.size(), start) == 0 &&
           (folder.size() == start.size() || folder[start.size()] == '/');
}

}  // namespace

bool IsDrivePath(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && lower(path[0]) >= 'a' && lower(path[0]) <= 'z';
}

std::string DefaultWinePrefix() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && prefix[0] == '/') return prefix;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.wine";
}

WinePrefix WinePrefixFor(std::string_view chosen) {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && prefix[0] == '/') {
        return {prefix, false, true};
    }
    const std::string home = DefaultWinePrefix();
    std::string_view trimmed = chosen;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    if (chosen.empty() || trimmed == home) return {home, false};
    return {std::string(chosen), true};
}

namespace {

// What can fail in mapping a drive path: the prefix, and the drive's link in it. The link's
// path goes to `driveLink`.
std::optional<Failure> driveFailure(std::string_view path, const std::string& prefix,
                                    std::string& driveLink) {
    if (prefix.empty() || !isDirectory(prefix + "/dosdevices")) {
        Failure f{std::string(path), "no Wine prefix", Cause::NoWinePrefix};
        f.lookedIn = prefix.empty() ? "~/.wine" : prefix;
        return f;
    }
    driveLink = prefix + "/dosdevices/" + lower(path[0]) + ":";
    struct stat st {};
    int error = 0;
    if (::lstat(driveLink.c_str(), &st) != 0 || ::stat(driveLink.c_str(), &st) != 0) {
        error = errno;  // absent, a dangling link or a loop
    } else if (!S_ISDIR(st.st_mode)) {
        error = ENOTDIR;
    }
    if (error == 0) return std::nullopt;
    Failure f{std::string(path), std::strerror(error), Cause::NoWineDrive};
    f.lookedIn = driveLink;
    return f;
}

// The same in `prefix`, its failures marked as the chosen prefix's where it is.
std::optional<Failure> driveFailure(std::string_view path, const WinePrefix& prefix,
                                    std::string& driveLink) {
    if (prefix.chosen && prefix.path.front() != '/') {
        Failure f{std::string(path), "no Wine prefix", Cause::NoWinePrefix};
        f.lookedIn = prefix.path;
        f.chosenWine = true;
        return f;
    }
    std::optional<Failure> f = driveFailure(path, prefix.path, driveLink);
    if (f && prefix.chosen) f->chosenWine = true;
    return f;
}

// The folder of each name, as Wine finds it, from the drive's folder on.
DrivePath namesIn(std::string_view path, DrivePath p) {
    // The folder the drive stands for, so that the game and the editor see its real path.
    std::error_code ec;
    const fs::path drive = fs::canonical(p.driveLink, ec);
    // Joined as text, as std::filesystem would join them: a long name is copied, never parsed.
    std::string folder = ec ? p.driveLink : drive.string();
    p.windowsPath = std::string{upper(path[0]), ':'};
    const std::vector<std::string> names = DrivePathNames(path.substr(2));
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::optional<std::string> name;
        if (p.found) name = findName(folder, names[i]);
        if (p.found && !name) {
            p.found = false;
            for (std::size_t j = 0; j <= i; ++j) p.missing.append(j ? "\\" : "").append(names[j]);
        }
        const std::string& found = name ? *name : names[i];
        if (!folder.empty() && folder.back() != '/') folder += '/';
        folder += found;
        p.windowsPath.append("\\").append(found);
    }
    p.linuxPath = std::move(folder);
    if (names.empty()) p.windowsPath += "\\";
    return p;
}

}  // namespace

Result<DrivePath> ResolveDrivePath(std::string_view path, const WinePrefix& prefix) {
    DrivePath p;
    if (auto f = driveFailure(path, prefix, p.driveLink)) {
        return Result<DrivePath>::failure(std::move(*f));
    }
    return namesIn(path, std::move(p));
}

Result<DrivePath> ResolveDrivePath(std::string_view path, const std::string& prefix) {
    DrivePath p;
    if (auto f = driveFailure(path, prefix, p.driveLink)) {
        return Result<DrivePath>::failure(std::move(*f));
    }
    return namesIn(path, std::move(p));
}

std::optional<Failure> DriveUnreachable(std::string_view path, const WinePrefix& prefix) {
    std::string driveLink;
    return driveFailure(path, prefix, driveLink);
}

std::string PrefixHolding(const std::string& folder) {
    for (fs::path p = folder;; p = p.parent_path()) {
        if (isFile(p / "system.reg") && isDirectory(p / "dosdevices")) return p.string();
        if (p == p.parent_path() || p.empty()) return {};
    }
}

std::string DrivePathOf(const std::string& folder, const std::string& prefix) {
    std::error_code ec;
    const std::string real = fs::canonical(folder, ec).string();
    const std::string target = ec ? folder : real;
    std::string bestDrive;
    std::string bestFolder;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string link = prefix + "/dosdevices/" + letter + ":";
        const fs::path to = fs::canonical(link, ec);
        if (ec || !isDirectory(to.string())) continue;
        if (startsFolder(to.string(), target) &&
            (bestDrive.empty() || to.string().size() > bestFolder.size())) {
            bestDrive = std::string{letter, ':'};
            bestFolder = to.string();
        }
    }
    if (bestDrive.empty()) bestDrive = "z:";  // the root, which holds every folder
    std::string rest = target.substr(bestFolder == "/" ? 0 : bestFolder.size());
    for (char& c : rest) {
        if (c == '/') c = '\\';
    }
    if (rest.empty() || rest.back() != '\\') rest += '\\';
    if (rest.front() != '\\') rest.insert(rest.begin(), '\\');
    return bestDrive + rest;
}

}  // namespace obrisk
