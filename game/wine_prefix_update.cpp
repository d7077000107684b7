#include "game/wine_prefix_update.h"

#include <cstdint>
#include <string_view>

#include "game/wine_installation.h"

namespace obrisk::game {
namespace {

// Wine reads at most 99 bytes of it.
constexpr std::size_t kStampBytes = 99;

// The number at the start of the stamp as strtoul reads it: blanks, then digits; 0 without any.
std::uint64_t stampNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    std::uint64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    return n;
}

}  // namespace

std::optional<bool> WineWouldUpdatePrefix(FileReader& files, const std::string& wineProgram,
                                          const std::string& prefix) {
    const std::optional<WineInstallation> wine = FindWineInstallation(files, wineProgram);
    if (!wine) return std::nullopt;
    const Result<Entry> inf =
        files.look(JoinUnder(files, wine->root, {"share", wine->flavour, "wine.inf"}));
    if (!inf.ok() || inf.value().kind != EntryKind::File) return std::nullopt;
    const std::int64_t ns = inf.value().stamp.modifiedNs;
    const std::int64_t seconds = ns / 1'000'000'000 - (ns % 1'000'000'000 < 0 ? 1 : 0);

    const std::string stampFile = files.join(prefix, ".update-timestamp");
    const Result<Entry> seen = files.look(stampFile);
    if (!seen.ok()) {
        if (seen.failure().cause != Cause::NotFound) return std::nullopt;
        // Only a prefix that is there gets a stamp written.
        const Result<Entry> folder = files.look(prefix);
        if (!folder.ok() || folder.value().kind != EntryKind::Folder) return std::nullopt;
        return true;
    }
    if (seen.value().kind != EntryKind::File) return std::nullopt;
    const Result<std::string> stamp = files.read(stampFile, 0, kStampBytes);
    if (!stamp.ok()) return std::nullopt;
    if (stamp.value().starts_with("disable")) return false;
    return static_cast<std::int64_t>(stampNumber(stamp.value())) != seconds;
}

}  // namespace obrisk::game
