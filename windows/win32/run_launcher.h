// The Windows edition's start-up and message loop, on the system given.
#pragma once

#include <functional>

#include "platform/system.h"

namespace obrisk::win32 {

// `shown` runs once the main window is shown and painted, with its window handle.
int RunLauncher(System& system, const std::function<void(void* window)>& shown = {});

}  // namespace obrisk::win32
