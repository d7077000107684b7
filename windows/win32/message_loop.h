// The program's one message loop, with dialog-style keys for the launcher's windows.
#pragma once

namespace obrisk::win32 {

// Runs until the quit message; returns its exit code.
int runMessageLoop();
// Handles what is queued now, then returns; for tests.
void pumpMessages();

}  // namespace obrisk::win32
