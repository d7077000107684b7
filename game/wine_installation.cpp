#include "game/wine_installation.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace obrisk::game {
namespace {

namespace fs = std::filesystem;

fs::path pathOf(const std::string& s) {
    return fs::path(std::u8string(s.begin(), s.end()));
}

std::string textOf(const fs::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

}  // namespace

std::optional<WineInstallation> FindWineInstallation(FileReader& files,
                                                     const std::string& wineProgram) {
    const Result<std::string> resolved = files.resolve(wineProgram);
    if (!resolved.ok()) return std::nullopt;
    const Result<Entry> seen = files.look(resolved.value());
    if (!seen.ok() || seen.value().kind != EntryKind::File) return std::nullopt;
    const fs::path program = pathOf(resolved.value());
    // wine, wine64, wine-stable, wine-development: anything else is not a Wine to judge.
    if (!textOf(program.filename()).starts_with("wine")) return std::nullopt;
    // Debian's wine-development keeps its files under that name instead of "wine".
    const std::string flavour =
        program.filename() == "wine-development" ? "wine-development" : "wine";
    // PREFIX/bin/wine, or a loader in PREFIX/lib/wine itself.
    const fs::path folder = program.parent_path();
    if (folder.filename() == "bin") return WineInstallation{textOf(folder.parent_path()), flavour};
    if (textOf(folder.filename()) == flavour && folder.parent_path().filename() == "lib") {
        return WineInstallation{textOf(folder.parent_path().parent_path()), flavour};
    }
    return std::nullopt;
}

std::string JoinUnder(FileReader& files, std::string root,
                      std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) root = files.join(root, name);
    return root;
}

}  // namespace obrisk::game
