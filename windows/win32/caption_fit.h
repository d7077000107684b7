// Captions drawn whole inside a fixed box. The "MS Sans Serif" replicas some systems carry run
// wider than the font the layouts were made for, so a caption wraps at its spaces, its letters
// close up a little where that makes it fit, and a word too wide for any line stands one letter
// a line.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace obrisk::win32 {

struct CaptionFit {
    int extraSpacing = 0;  // pixels between letters, negative to close up
    bool stacked = false;  // one letter a line
    bool fits = false;
    SIZE used{};  // the lines' extent
};

// With the font selected into `dc`.
CaptionFit fitCaption(HDC dc, std::wstring_view text, SIZE room, bool mayStack);

enum class Align { TopLeft, Centre, MiddleLeft };
// Draws in the current text colour; returns where the lines stand.
RECT drawCaption(HDC dc, std::wstring_view text, const RECT& room, Align align);

std::wstring windowText(HWND window);

}  // namespace obrisk::win32
