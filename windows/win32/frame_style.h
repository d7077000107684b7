// The frame each border of a description stands for, with the system's own frame styles.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "windows/forms/form_description.h"

namespace obrisk::win32 {

DWORD frameStyle(forms::Border border);
DWORD frameExStyle(forms::Border border);
// The system menu cut to what the frame offers: a dialog's is Move and Close.
void fitSystemMenu(HWND window, forms::Border border);
// A dialog's place: over the middle of its owner, inside the owner's screen.
void centreOver(HWND window, HWND owner);

}  // namespace obrisk::win32
