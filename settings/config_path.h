// Where the settings file lives: $XDG_CONFIG_HOME/APP/APP.conf, with XDG_CONFIG_HOME taken only
// when it is an absolute path (the freedesktop base-directory rule), else $HOME/.config.
#pragma once

#include <filesystem>
#include <string_view>

namespace obrisk {

std::filesystem::path SettingsFilePath(std::string_view app);

}  // namespace obrisk
