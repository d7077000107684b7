#include "game/environment_places.h"

namespace obrisk::game {
namespace {

std::string absoluteOr(const UserEnvironment& environment, std::string_view name,
                       std::string fallback) {
    std::optional<std::string> value = environment.variable(name);
    return value && value->starts_with('/') ? std::move(*value) : std::move(fallback);
}

}  // namespace

SearchPlaces PlacesFromEnvironment(const UserEnvironment& environment, const WineChoice& stored) {
    SearchPlaces places;
    places.home = environment.home();
    places.configHome = absoluteOr(environment, "XDG_CONFIG_HOME", places.home + "/.config");
    places.dataHome = absoluteOr(environment, "XDG_DATA_HOME", places.home + "/.local/share");
    places.winePrefix = absoluteOr(environment, "WINEPREFIX", {});
    places.stored = {stored.prefix, stored.program, {}};
    return places;
}

}  // namespace obrisk::game
