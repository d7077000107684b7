#include "game/lutris_prefixes.h"

#include "game/bounded_read.h"
#include "game/yaml_subset.h"

namespace obrisk::game {

LutrisGame LutrisGameOf(std::string_view yml) {
    const std::vector<YamlEntry> top = ParseYamlSubset(yml);
    LutrisGame game;
    if (std::optional<std::string> prefix = YamlScalarAt(top, {"game", "prefix"});
        prefix && IsUsablePath(*prefix)) {
        game.prefix = std::move(prefix);
    }
    if (std::optional<std::string> version = YamlScalarAt(top, {"wine", "version"});
        version && IsOneFolderName(*version)) {
        game.wineVersion = std::move(version);
    }
    return game;
}

std::vector<FoundPrefix> LutrisPrefixes(FileReader& files,
                                        const std::vector<std::string>& gamesFolders,
                                        const std::vector<std::string>& dataFolders) {
    std::vector<FoundPrefix> found;
    for (const std::string& folder : gamesFolders) {
        for (const std::string& name : NamesIn(files, folder, EntryKind::File, ".yml")) {
            const Result<std::string> yml = ReadSmallFile(files, files.join(folder, name));
            if (!yml.ok()) continue;
            const LutrisGame game = LutrisGameOf(yml.value());
            if (!game.prefix || !IsWinePrefix(files, *game.prefix)) continue;
            FoundPrefix prefix{*game.prefix, {}, "Lutris"};
            if (game.wineVersion) {
                for (const std::string& data : dataFolders) {
                    const std::string wine = JoinPath(
                        files, data, {"runners", "wine", *game.wineVersion, "bin", "wine"});
                    if (IsRegularFile(files, wine)) {
                        prefix.wine = wine;
                        break;
                    }
                }
            }
            AddOnce(found, std::move(prefix));
        }
    }
    return found;
}

}  // namespace obrisk::game
