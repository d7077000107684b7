// The operations of the platform the launcher was built for.
#pragma once

#include <memory>

#include "platform/system.h"

namespace obrisk {

std::unique_ptr<System> makeNativeSystem();

}  // namespace obrisk
