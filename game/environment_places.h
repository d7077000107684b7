// The Linux edition's search places as the user's session gives them: its home, the XDG folders
// only where they are absolute (as the XDG rules say), $WINEPREFIX only where absolute, and the
// prefix the launcher keeps.
#pragma once

#include "game/linux_places.h"
#include "platform/user_environment.h"
#include "platform/wine_choice.h"

namespace obrisk::game {

SearchPlaces PlacesFromEnvironment(const UserEnvironment& environment, const WineChoice& stored);

}  // namespace obrisk::game
