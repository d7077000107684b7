#include "game/heroic_prefixes.h"

#include "game/ascii_case.h"
#include "game/bounded_read.h"
#include "game/json_value.h"

namespace obrisk::game {
namespace {

// An installed.json lists every game of a GOG library; a thousand fill a few hundred kilobytes.
constexpr std::size_t kMaxInstalledListBytes = 4 * 1024 * 1024;

template <class T>
Result<T> notHeroics(const char* what) {
    return Result<T>::failure("", std::string("is not ") + what);
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    return path;
}

// The wine program of an app's wineVersion, where it is a file. Proton's "bin" is its script,
// which runs Steam's games and not a prefix: the wine beside it, in files/ (Proton 5.13 and
// later) or dist/, is the one it runs the prefix with.
std::string wineOf(FileReader& files, const HeroicApp& app) {
    if (!IsUsablePath(app.wineBin)) return {};
    if (!app.proton) return IsRegularFile(files, app.wineBin) ? app.wineBin : std::string();
    const std::string protonFolder = app.wineBin.substr(0, app.wineBin.rfind('/'));
    for (const char* build : {"files", "dist"}) {
        const std::string wine = JoinPath(files, protonFolder, {build, "bin", "wine"});
        if (IsRegularFile(files, wine)) return wine;
    }
    return {};
}

std::string gamesConfigOf(FileReader& files, const std::string& configFolder) {
    return JoinPath(files, configFolder, {"heroic", "GamesConfig"});
}

std::vector<HeroicApp> readApps(FileReader& files, const std::string& json) {
    const Result<std::string> bytes = ReadSmallFile(files, json);
    if (!bytes.ok()) return {};
    Result<std::vector<HeroicApp>> apps = HeroicAppsOf(bytes.value());
    return apps.ok() ? std::move(apps.value()) : std::vector<HeroicApp>{};
}

}  // namespace

Result<std::vector<HeroicApp>> HeroicAppsOf(std::string_view json) {
    const Result<JsonValue> parsed = ParseJson(json);
    if (!parsed.ok()) return Result<std::vector<HeroicApp>>::failure(parsed.failure());
    if (parsed.value().kind != JsonValue::Kind::Object) {
        return notHeroics<std::vector<HeroicApp>>("a Heroic game's settings");
    }
    std::vector<HeroicApp> apps;
    // Beside the app's own object stand a few of Heroic's ("version", "explicit").
    for (const JsonValue& member : parsed.value().items) {
        const std::string* prefix = member.string("winePrefix");
        if (!prefix || !IsUsablePath(*prefix)) continue;
        HeroicApp app{member.key, withoutTrailingSlash(*prefix), {}, false};
        if (const JsonValue* wine = member.member("wineVersion")) {
            if (const std::string* bin = wine->string("bin")) app.wineBin = *bin;
            const std::string* type = wine->string("type");
            app.proton = type && *type == "proton";
        }
        // Proton keeps its own files beside the prefix it makes in pfx/; these are POSIX paths.
        if (app.proton) app.prefix = withoutTrailingSlash(app.prefix + "/pfx");
        apps.push_back(std::move(app));
    }
    return apps;
}

Result<std::vector<HeroicInstall>> HeroicGogInstallsOf(std::string_view json) {
    const Result<JsonValue> parsed = ParseJson(json);
    if (!parsed.ok()) return Result<std::vector<HeroicInstall>>::failure(parsed.failure());
    const JsonValue* installed = parsed.value().member("installed");
    if (!installed || installed->kind != JsonValue::Kind::Array) {
        return notHeroics<std::vector<HeroicInstall>>("Heroic's list of GOG games");
    }
    std::vector<HeroicInstall> games;
    for (const JsonValue& game : installed->items) {
        const std::string* app = game.string("appName");
        const std::string* path = game.string("install_path");
        const std::string* platform = game.string("platform");
        if (!app || !path || !IsUsablePath(*path)) continue;
        // Quake II has no Linux build on GOG; a game installed for another system is not it.
        if (platform && !SameIgnoringCase(*platform, "windows")) continue;
        GogRelease release;
        if (*app == "1441704824") {
            release = GogRelease::Classic;
        } else if (*app == "1947927225") {
            release = GogRelease::Rerelease;
        } else {
            continue;
        }
        games.push_back(HeroicInstall{release, *app, withoutTrailingSlash(*path)});
    }
    return games;
}

std::vector<FoundPrefix> HeroicPrefixes(FileReader& files,
                                        const std::vector<std::string>& configFolders,
                                        const std::string& home) {
    std::vector<FoundPrefix> found;
    for (const std::string& config : configFolders) {
        const std::string folder = gamesConfigOf(files, config);
        for (const std::string& name : NamesIn(files, folder, EntryKind::File, ".json")) {
            for (const HeroicApp& app : readApps(files, files.join(folder, name))) {
                if (!IsWinePrefix(files, app.prefix)) continue;
                AddOnce(found, FoundPrefix{app.prefix, wineOf(files, app), "Heroic"});
            }
        }
    }
    const std::string prefixes = JoinPath(files, home, {"Games", "Heroic", "Prefixes"});
    for (const std::string& parent : {prefixes, files.join(prefixes, "default")}) {
        for (const std::string& name : NamesIn(files, parent, EntryKind::Folder)) {
            const std::string folder = files.join(parent, name);
            for (const std::string& prefix : {folder, files.join(folder, "pfx")}) {
                if (IsWinePrefix(files, prefix)) {
                    AddOnce(found, FoundPrefix{prefix, {}, "Heroic"});
                    break;
                }
            }
        }
    }
    return found;
}

std::vector<HeroicGogGame> HeroicGogGames(FileReader& files,
                                          const std::vector<std::string>& configFolders) {
    std::vector<HeroicGogGame> games;
    for (const std::string& config : configFolders) {
        const Result<std::string> bytes =
            ReadSmallFile(files, JoinPath(files, config, {"heroic", "gog_store", "installed.json"}),
                          kMaxInstalledListBytes);
        if (!bytes.ok()) continue;
        const Result<std::vector<HeroicInstall>> installs = HeroicGogInstallsOf(bytes.value());
        if (!installs.ok()) continue;
        for (const HeroicInstall& install : installs.value()) {
            HeroicGogGame game{install, std::nullopt};
            const std::string json =
                files.join(gamesConfigOf(files, config), install.appName + ".json");
            for (const HeroicApp& app : readApps(files, json)) {
                if (app.appName == install.appName && IsWinePrefix(files, app.prefix)) {
                    game.prefix = FoundPrefix{app.prefix, wineOf(files, app), "Heroic"};
                }
            }
            games.push_back(std::move(game));
        }
    }
    return games;
}

}  // namespace obrisk::game
