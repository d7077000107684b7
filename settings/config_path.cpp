#include "settings/config_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace obrisk {
namespace {

std::filesystem::path home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

}  // namespace

std::filesystem::path SettingsFilePath(std::string_view app) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative folder would follow the current directory, which every launch changes.
    const std::filesystem::path base =
        xdg && xdg[0] == '/' ? std::filesystem::path(xdg) : home() / ".config";
    const std::string name(app);
    return base / name / (name + ".conf");
}

}  // namespace obrisk
