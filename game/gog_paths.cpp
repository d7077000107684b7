#include "game/gog_paths.h"

#include <optional>

#include "game/ascii_case.h"
#include "game/bounded_read.h"
#include "game/wine_registry.h"

namespace obrisk::game {
namespace {

struct GameKey {
    std::string_view path;  // under HKEY_LOCAL_MACHINE, where system.reg's keys are rooted
    GogRelease release;
    bool wow6432Node;
};

constexpr GameKey kGameKeys[] = {
    {"Software\\Wow6432Node\\GOG.com\\Games\\1441704824", GogRelease::Classic, true},
    {"Software\\GOG.com\\Games\\1441704824", GogRelease::Classic, false},
    {"Software\\Wow6432Node\\GOG.com\\Games\\1947927225", GogRelease::Rerelease, true},
    {"Software\\GOG.com\\Games\\1947927225", GogRelease::Rerelease, false},
};

}  // namespace

void GogPathScanner::line(std::string_view line) {
    if (const std::optional<std::string> section = RegistrySectionOf(line)) {
        inGameKey_ = false;
        // Registry keys, like value names, are the same in any letter case.
        for (const GameKey& key : kGameKeys) {
            if (SameIgnoringCase(*section, key.path)) {
                inGameKey_ = true;
                found_ = false;
                current_ = GogEntry{key.release, key.wow6432Node, {}};
            }
        }
        return;
    }
    if (!inGameKey_ || found_) return;
    const std::optional<RegistryValue> value = RegistryValueOf(line);
    if (!value || !value->text || !SameIgnoringCase(value->name, "path")) return;
    found_ = true;
    current_.path = *value->text;
    entries_.push_back(current_);
}

std::vector<GogEntry> GogPathsOf(std::string_view systemReg) {
    GogPathScanner scanner;
    while (!systemReg.empty()) {
        const std::size_t end = systemReg.find('\n');
        std::string_view line = systemReg.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        scanner.line(line);
        systemReg.remove_prefix(end == std::string_view::npos ? systemReg.size() : end + 1);
    }
    return scanner.entries();
}

std::vector<GogEntry> ReadGogPaths(FileReader& files, const std::string& systemReg) {
    GogPathScanner scanner;
    const Outcome read = ForEachLine(files, systemReg, kMaxRegistryFileBytes,
                                     [&](std::string_view line) { scanner.line(line); });
    if (!read.ok()) return {};
    return scanner.entries();
}

}  // namespace obrisk::game
