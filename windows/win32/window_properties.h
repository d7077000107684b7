// What the native form and its message handling share: the window properties that lead from a
// window handle back to its form and control, and the message that shows a message later.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace obrisk::win32 {

inline constexpr wchar_t kFormProperty[] = L"ObriskLaunch.form";
inline constexpr wchar_t kIdProperty[] = L"ObriskLaunch.id";
inline constexpr UINT kShowLater = WM_APP + 1;

}  // namespace obrisk::win32
