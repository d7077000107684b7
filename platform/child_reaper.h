// Collecting the exit status of the programs the launcher started, so that none lingers as a
// zombie once it ends. Nothing waits for them and nobody is told that they ended.
#pragma once

#include <sys/types.h>

namespace obrisk {

// Reaps `pid`, a child of this process, as soon as it has ended, from a SIGCHLD handler that
// touches only the children handed to it here.
void ReapWhenEnded(pid_t pid);

}  // namespace obrisk
