// The font the layouts were drawn in, "MS Sans Serif" 8 pt, made for one DPI.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace obrisk::win32 {

class DialogFont {
  public:
    explicit DialogFont(int dpi);
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    HFONT handle() const { return font_; }
    // The face asked for: the bitmap font where it has the size, else its TrueType successor.
    const std::wstring& face() const { return face_; }

  private:
    HFONT font_ = nullptr;
    std::wstring face_;
};

}  // namespace obrisk::win32
