#include "game/bottles_prefixes.h"

#include "game/bounded_read.h"
#include "game/yaml_subset.h"

namespace obrisk::game {

std::optional<std::string> BottleRunnerOf(std::string_view yml) {
    std::optional<std::string> runner = YamlScalarAt(ParseYamlSubset(yml), {"Runner"});
    if (!runner || !IsOneFolderName(*runner)) return std::nullopt;
    return runner;
}

std::vector<FoundPrefix> BottlesPrefixes(FileReader& files,
                                         const std::vector<std::string>& dataFolders) {
    std::vector<FoundPrefix> found;
    for (const std::string& data : dataFolders) {
        const std::string bottles = files.join(data, "bottles");
        for (const std::string& name : NamesIn(files, bottles, EntryKind::Folder)) {
            const std::string bottle = files.join(bottles, name);
            if (!IsWinePrefix(files, bottle)) continue;
            FoundPrefix prefix{bottle, {}, "Bottles"};
            const Result<std::string> yml = ReadSmallFile(files, files.join(bottle, "bottle.yml"));
            // A "sys-" runner is the system's Wine, which has no folder of runners/.
            if (const std::optional<std::string> runner =
                    yml.ok() ? BottleRunnerOf(yml.value()) : std::nullopt) {
                const std::string wine = JoinPath(files, data, {"runners", *runner, "bin", "wine"});
                if (IsRegularFile(files, wine)) prefix.wine = wine;
            }
            AddOnce(found, std::move(prefix));
        }
    }
    return found;
}

}  // namespace obrisk::game
