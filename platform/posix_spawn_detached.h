// Starting a program from an argument list, detached: not waited for, never left as a zombie,
// and still running when the launcher ends.
#pragma once

#include <string>
#include <vector>

#include "platform/command_words.h"
#include "platform/system.h"
#include "platform/unique_fd.h"

namespace obrisk {

// Finds a program file: a name with a slash as it stands, one without on PATH.
Result<std::string> FindExecutableFile(std::string_view name);

Result<TaskId> SpawnDetached(const Command& command);
// The same with `environment` (NAME=value entries) in place of the launcher's own.
Result<TaskId> SpawnDetached(const Command& command, const std::vector<std::string>& environment);

// A program started to be followed: reaped by whoever follows it, not by the launcher's reaper.
struct Spawned {
    pid_t pid = 0;
    UniqueFd output;  // the read end of its standard output, where it was asked for
};
// Started as SpawnDetached starts, with `environment`; with `pipeOutput`, its standard output
// is a pipe whose read end (non-blocking, close-on-exec) is handed back.
Result<Spawned> SpawnFollowed(const Command& command, const std::vector<std::string>& environment,
                              bool pipeOutput);
// The same with the launcher's own environment.
Result<Spawned> SpawnFollowed(const Command& command, bool pipeOutput);

}  // namespace obrisk
