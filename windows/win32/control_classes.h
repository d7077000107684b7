// Which system window class and styles stand for each kind of control in a description.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>

#include "windows/forms/form_description.h"

namespace obrisk::win32 {

struct NativeClass {
    const wchar_t* name;
    DWORD style;  // besides WS_CHILD, WS_CLIPSIBLINGS and WS_VISIBLE
    DWORD exStyle;
};

// None for what is no window of its own: a line, a menu, a menu entry.
std::optional<NativeClass> nativeClassOf(forms::ControlKind kind);

}  // namespace obrisk::win32
