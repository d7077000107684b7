// Starting a program from an argument list, detached: not waited for, never left as a zombie,
// and still running when the launcher ends.
#pragma once

#include <string>
#include <vector>

#include "platform/command_words.h"
#include "platform/system.h"

namespace obrisk {

// Finds a program file: a name with a slash as it stands, one without on PATH.
Result<std::string> FindExecutableFile(std::string_view name);

Result<TaskId> SpawnDetached(const Command& command);
// The same with `environment` (NAME=value entries) in place of the launcher's own.
Result<TaskId> SpawnDetached(const Command& command, const std::vector<std::string>& environment);

}  // namespace obrisk
