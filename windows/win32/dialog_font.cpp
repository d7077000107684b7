// A bitmap font comes in a few sizes made for a few DPIs; where none is 8 pt at this DPI, as
// at 144 dpi, the TrueType "Microsoft Sans Serif" (or what the system puts in its place) scales.
#include "windows/win32/dialog_font.h"

namespace obrisk::win32 {
namespace {

constexpr wchar_t kBitmapFace[] = L"MS Sans Serif";
constexpr wchar_t kScalableFace[] = L"Microsoft Sans Serif";
constexpr int kPoints = 8;

struct Wanted {
    int emPixels;
    bool found;
};

int CALLBACK lookAtSize(const LOGFONTW*, const TEXTMETRICW* metric, DWORD type, LPARAM data) {
    auto& wanted = *reinterpret_cast<Wanted*>(data);
    if ((type & RASTER_FONTTYPE) &&
        metric->tmHeight - metric->tmInternalLeading == wanted.emPixels) {
        wanted.found = true;
        return 0;
    }
    return 1;
}

bool bitmapHasSize(int emPixels) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(query.lfFaceName, kBitmapFace);
    Wanted wanted{emPixels, false};
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &query, lookAtSize, reinterpret_cast<LPARAM>(&wanted), 0);
    ::ReleaseDC(nullptr, screen);
    return wanted.found;
}

}  // namespace

DialogFont::DialogFont(int dpi) {
    const int em = ::MulDiv(kPoints, dpi, 72);
    face_ = bitmapHasSize(em) ? kBitmapFace : kScalableFace;
    LOGFONTW font{};
    font.lfHeight = -em;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    wcscpy_s(font.lfFaceName, face_.c_str());
    font_ = ::CreateFontIndirectW(&font);
}

DialogFont::~DialogFont() {
    if (font_) ::DeleteObject(font_);
}

}  // namespace obrisk::win32
