// The window classes of the launcher's forms, one a form, each registered with its form's own
// procedure, and the dialog-style keys the message loop gives the windows of those classes.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string_view>

namespace obrisk::win32 {

// The class for the form named `form`, registered with `procedure` the first time it is asked
// for; with the launcher's icon unless `icon` is false, as for a dialog's frame, which shows
// none. Each window keeps its form in the class's one extra slot, kFormSlot.
ATOM formClass(std::string_view form, WNDPROC procedure, bool icon = true);
inline constexpr int kFormSlot = 0;

// For the message loop: true when the key went to dialog-style handling.
bool dialogMessage(MSG& msg);

}  // namespace obrisk::win32
