#include "game/wine_bitness.h"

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

class Installation {
  public:
    Installation(FileReader& files, std::string prefix, std::string flavour)
        : files_(files), prefix_(std::move(prefix)), flavour_(std::move(flavour)) {}

    // Debian and Ubuntu: wine64 puts its loader in /usr/lib/wine/wine64, wine32:i386 the 32-bit
    // loader beside it and, through libwine:i386, the i386 DLLs in the i386 multiarch folder.
    // (libwine:amd64 leaves an empty i386-windows folder in the x86_64 one: no sign of anything.)
    std::optional<bool> debian() {
        const bool loader32 = isFile({"lib", flavour_, "wine"});
        if (!loader32 && !isFile({"lib", flavour_, "wine64"})) return std::nullopt;
        return loader32 && isFile({"lib", "i386-linux-gnu", flavour_, "i386-windows", "ntdll.dll"});
    }

    // Wine's own install, WineHQ's packages and most other systems: the PE side of each
    // architecture in lib/wine/ARCH-windows (lib64 for x86_64 where 32 and 64 are split), and
    // the i386 one runs on its own i386-unix side, or on the x86_64-unix one beside it (WoW64).
    std::optional<bool> upstream() {
        const bool i386 = isFile({"lib", flavour_, "i386-windows", "ntdll.dll"});
        if (i386) {
            return isFile({"lib", flavour_, "i386-unix", "ntdll.so"}) ||
                   isFile({"lib", flavour_, "x86_64-unix", "ntdll.so"});
        }
        if (isFile({"lib64", flavour_, "x86_64-windows", "ntdll.dll"}) ||
            isFile({"lib", flavour_, "x86_64-windows", "ntdll.dll"})) {
            return false;
        }
        return std::nullopt;
    }

  private:
    bool isFile(std::initializer_list<std::string_view> names) {
        std::string path = prefix_;
        for (const std::string_view name : names) path = files_.join(path, name);
        const Result<Entry> seen = files_.look(path);
        return seen.ok() && seen.value().kind == EntryKind::File;
    }

    FileReader& files_;
    std::string prefix_;
    std::string flavour_;
};

}  // namespace

std::optional<bool> WineRuns32Bit(FileReader& files, const std::string& wineProgram) {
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
    fs::path prefix;
    if (folder.filename() == "bin") {
        prefix = folder.parent_path();
    } else if (textOf(folder.filename()) == flavour && folder.parent_path().filename() == "lib") {
        prefix = folder.parent_path().parent_path();
    } else {
        return std::nullopt;
    }
    Installation installation(files, textOf(prefix), flavour);
    if (const std::optional<bool> debian = installation.debian()) return debian;
    return installation.upstream();
}

}  // namespace obrisk::game
