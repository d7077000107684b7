#include "game/wine_bitness.h"

#include <initializer_list>
#include <string_view>

#include "game/wine_installation.h"

namespace obrisk::game {
namespace {

class Installation {
  public:
    Installation(FileReader& files, WineInstallation wine)
        : files_(files), prefix_(std::move(wine.root)), flavour_(std::move(wine.flavour)) {}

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
        const Result<Entry> seen = files_.look(JoinUnder(files_, prefix_, names));
        return seen.ok() && seen.value().kind == EntryKind::File;
    }

    FileReader& files_;
    std::string prefix_;
    std::string flavour_;
};

}  // namespace

std::optional<bool> WineRuns32Bit(FileReader& files, const std::string& wineProgram) {
    std::optional<WineInstallation> wine = FindWineInstallation(files, wineProgram);
    if (!wine) return std::nullopt;
    Installation installation(files, std::move(*wine));
    if (const std::optional<bool> debian = installation.debian()) return debian;
    return installation.upstream();
}

}  // namespace obrisk::game
