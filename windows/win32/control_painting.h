// How the launcher draws its buttons, check boxes and labels: the system's frames and check
// marks, with captions fitted to show whole.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>

#include "windows/forms/form_description.h"

namespace obrisk::win32 {

void drawLabel(const DRAWITEMSTRUCT& item, HFONT font, std::optional<forms::Rgb> colour);
// `entered`: Enter would click it, which the dark edge shows.
void drawPushButton(const DRAWITEMSTRUCT& item, HFONT font, int dpi, bool entered);
// The whole check box, in answer to its WM_PAINT.
void paintCheckBox(HWND box, HBRUSH background, HFONT font, int dpi);
// Messages after which the check box class may have drawn over the launcher's picture.
bool changesCheckBoxLook(UINT message);

}  // namespace obrisk::win32
