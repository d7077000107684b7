// The program's one message loop, with dialog-style keys for the launcher's windows, and the
// loop a modal window runs while it is open.
#pragma once

#include <functional>

#include "platform/start_watch.h"

namespace obrisk::win32 {

// Runs until the quit message; returns its exit code.
int runMessageLoop();
// Handles what is queued now, then returns; for tests.
void pumpMessages();
// Handles messages until `open` turns false; a quit message ends it early, and is posted
// again for the loop outside.
void runModalLoop(const std::function<bool()>& open);
// What every loop waits on besides messages, asked again before each wait, and what runs when
// any of it is ready or its deadline has come.
struct Followed {
    std::function<WaitSet()> waits;
    std::function<void()> ready;
};
void setFollowed(Followed followed);

// What the modal loop does while no message waits, instead of waiting for one: tests drive
// the modal window from here. None: the waiting again.
void setModalIdle(std::function<void()> idle);

}  // namespace obrisk::win32
