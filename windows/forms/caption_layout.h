// How a caption stands in its fixed box, as the classic toolkit laid it out, for both front
// ends: wrapped at its spaces. Where the front end's font runs a little wider than the one the
// layouts were made for, the letters close up by as little as makes the caption fit, and never
// by more than still reads well; a button taller than wide whose caption still does not fit
// shows it one letter a line.
#pragma once

#include <string>
#include <string_view>

#include "windows/forms/form_description.h"

namespace obrisk::forms {

// The most the letters of a caption close up, in pixels between two letters.
inline constexpr double kMostCloseUpPixels = 1.0;

constexpr bool MayStackCaption(ControlKind kind, int width, int height) {
    return kind == ControlKind::PushButton && height > width;
}

// One character a line. A space would make only an empty line, so it is left out.
inline std::string StackedCaption(std::string_view caption) {
    std::string lines;
    for (std::size_t i = 0; i < caption.size();) {
        std::size_t end = i + 1;
        // A character of UTF-8 goes on with its continuation bytes.
        while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80) {
            ++end;
        }
        if (caption[i] != ' ') {
            if (!lines.empty()) lines += '\n';
            lines += caption.substr(i, end - i);
        }
        i = end;
    }
    return lines;
}

struct CaptionLayout {
    bool stacked = false;
    double closeUpPixels = 0;  // taken off the space between letters
    bool fits = false;
};

// `fits(text, closeUpPixels)` measures `text` in the front end's font and box; `stepPixels`
// is the finest change of letter spacing the front end draws. When nothing fits, the caption
// stands wrapped at its own spacing, cut where the box ends. Letters closer together never
// make a caption need more room, so the least close-up that fits is found by halving, in a few
// measures rather than one a step.
template <class Fits>
CaptionLayout LayOutCaption(std::string_view caption, bool mayStack, double stepPixels,
                            Fits&& fits) {
    const int steps = static_cast<int>(kMostCloseUpPixels / stepPixels + 0.5);
    const auto fitsAt = [&](int step) { return fits(caption, step * stepPixels); };
    if (fitsAt(0)) return {false, 0, true};
    if (steps > 0 && fitsAt(steps)) {
        int tooWide = 0, fitting = steps;
        while (fitting - tooWide > 1) {
            const int step = (tooWide + fitting) / 2;
            (fitsAt(step) ? fitting : tooWide) = step;
        }
        return {false, fitting * stepPixels, true};
    }
    if (mayStack && fits(std::string_view(StackedCaption(caption)), 0.0)) return {true, 0, true};
    return {};
}

}  // namespace obrisk::forms
