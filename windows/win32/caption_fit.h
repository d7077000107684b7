// Captions drawn whole inside a fixed box by the launcher's caption rule: the "MS Sans Serif"
// replicas some systems carry run wider than the font the layouts were made for.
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
    SIZE used{};         // the lines' extent
    std::wstring shown;  // the caption as it is drawn
};

// With the font selected into `dc`.
CaptionFit fitCaption(HDC dc, std::wstring_view text, SIZE room, bool mayStack);

enum class Align { TopLeft, Centre, MiddleLeft };
// Draws in the current text colour; returns where the lines stand.
RECT drawCaption(HDC dc, std::wstring_view text, const RECT& room, Align align,
                 bool mayStack = false);

std::wstring windowText(HWND window);

}  // namespace obrisk::win32
