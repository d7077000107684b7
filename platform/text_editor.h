// Opening a file in the desktop's text editor, where no notepad.exe exists.
#pragma once

#include <string_view>

#include "platform/system.h"

namespace obrisk {

// Opens `path` in the application registered for text/plain, whether or not the file exists.
Result<TaskId> OpenInTextEditor(std::string_view path);

}  // namespace obrisk
