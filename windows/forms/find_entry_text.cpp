#include "windows/forms/find_entry_text.h"

namespace obrisk::forms {
namespace {

std::string shortened(std::string_view path, std::string_view home) {
    const bool under = !home.empty() && home != "/" && path.starts_with(home) &&
                       (path.size() == home.size() || path[home.size()] == '/');
    if (!under) return std::string(path);
    std::string text(1, '~');
    text.append(path.substr(home.size()));
    return text;
}

// A launcher's own Wine by its runner's name (".../runners/wine/lutris-7.2/bin/wine",
// ".../runners/soda-9/bin/wine"), any other by its path.
std::string wineText(std::string_view wine, std::string_view home) {
    if (wine.empty()) return "wine on PATH";
    constexpr std::string_view tail = "/bin/wine";
    if (wine.ends_with(tail)) {
        const std::string_view folder = wine.substr(0, wine.size() - tail.size());
        const std::size_t slash = folder.rfind('/');
        if (slash != std::string_view::npos && slash > 0) {
            const std::string_view above = folder.substr(0, slash);
            if (above.ends_with("/runners") || above.ends_with("/runners/wine")) {
                return "Wine " + std::string(folder.substr(slash + 1));
            }
        }
    }
    return "Wine " + shortened(wine, home);
}

}  // namespace

std::string EntryText(const game::Installation& found, std::string_view home) {
    std::string text = found.directory;
    // Appended piece by piece: a line of several parts, without a temporary for each.
    const auto add = [&text](std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) text.append(piece);
    };
    add({" - ", found.foundBy});
    if (found.rerelease) add({" (re-release)"});
    if (!found.prefix.empty()) {
        add({", prefix ", shortened(found.prefix, home), ", ", wineText(found.wine, home)});
    }
    add({found.hasBots ? ", Obrisk bots, " : ", no bots, ", std::to_string(found.maps),
         found.maps == 1 ? " map" : " maps"});
    if (!found.problem.empty()) add({" - ", found.problem});
    return text;
}

std::vector<std::string> NothingFoundLines(std::span<const std::string> lookedIn,
                                           std::string_view home) {
    std::vector<std::string> lines{std::string(kNothingFound)};
    for (const std::string& place : lookedIn) lines.push_back("    " + shortened(place, home));
    return lines;
}

}  // namespace obrisk::forms
