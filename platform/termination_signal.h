// SIGTERM turned into something an event loop can wait on, so that the launcher keeps what it
// must before it goes.
#pragma once

namespace obrisk {

// From now on SIGTERM no longer ends the process by itself: the descriptor returned becomes
// readable when it comes. -1 when that cannot be set up; SIGTERM then ends the process as before.
int WatchTermination();

// Ends the process as SIGTERM would have, so that whoever sent it sees it obeyed.
[[noreturn]] void EndAsTerminated();

}  // namespace obrisk
