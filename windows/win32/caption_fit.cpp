// Fitting is measured with the same DrawText flags that draw the caption, so what is measured
// is what shows.
#include "windows/win32/caption_fit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/windows_text.h"
#include "windows/forms/caption_layout.h"

namespace obrisk::win32 {
namespace {

constexpr UINT kWrapped = DT_WORDBREAK | DT_NOPREFIX;

SIZE measure(HDC dc, const std::wstring& text, LONG width) {
    RECT r{0, 0, width, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, kWrapped | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

// A caption's fit, kept for its text, box and font: a control is painted at every press and
// every change of focus, and each fit takes several measures of the text.
struct KeptFit {
    std::wstring caption;
    SIZE room;
    bool mayStack;
    LOGFONTW font;  // by what it is, not its handle, which a later font may take over
    CaptionFit fit;
};

bool sameFont(const LOGFONTW& a, const LOGFONTW& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

CaptionFit measuredFit(HDC dc, std::wstring_view caption, SIZE room, bool mayStack) {
    TEXTMETRICW metric{};
    ::GetTextMetricsW(dc, &metric);
    const int before = ::GetTextCharacterExtra(dc);
    CaptionFit fit;
    const auto fits = [&](std::string_view shown, double closeUp) {
        const int extra = -static_cast<int>(closeUp + 0.5);
        ::SetTextCharacterExtra(dc, extra);
        const std::wstring text = wide(shown);
        fit = {extra, fit.stacked, false, measure(dc, text, room.cx), text};
        // The leading above the first line holds no ink: a box one leading short still shows
        // all.
        fit.fits = fit.used.cx <= room.cx && fit.used.cy - metric.tmInternalLeading <= room.cy;
        return fit.fits;
    };
    const std::string text = narrow(caption);
    // GDI spaces letters in whole pixels.
    const forms::CaptionLayout layout = forms::LayOutCaption(text, mayStack, 1.0, fits);
    fit.stacked = layout.stacked;
    fits(layout.stacked ? std::string_view(forms::StackedCaption(text)) : std::string_view(text),
         layout.closeUpPixels);
    ::SetTextCharacterExtra(dc, before);
    return fit;
}

}  // namespace

CaptionFit fitCaption(HDC dc, std::wstring_view caption, SIZE room, bool mayStack) {
    static std::vector<KeptFit> kept;
    LOGFONTW font{};
    ::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    for (const KeptFit& k : kept) {
        if (k.caption == caption && k.room.cx == room.cx && k.room.cy == room.cy &&
            k.mayStack == mayStack && sameFont(k.font, font)) {
            return k.fit;
        }
    }
    // The captions are few and fixed; a window of changing captions is kept from growing this.
    constexpr std::size_t kMostKept = 256;
    if (kept.size() == kMostKept) kept.clear();
    kept.push_back(
        {std::wstring(caption), room, mayStack, font, measuredFit(dc, caption, room, mayStack)});
    return kept.back().fit;
}

RECT drawCaption(HDC dc, std::wstring_view caption, const RECT& room, Align align, bool mayStack) {
    const SIZE box{room.right - room.left, room.bottom - room.top};
    const CaptionFit fit = fitCaption(dc, caption, box, mayStack);
    const std::wstring& text = fit.shown;
    RECT at = room;
    if (fit.used.cy > box.cy) {
        // What does not fit is the leading above the first line, which holds no ink.
        at.top -= fit.used.cy - box.cy;
    } else if (align != Align::TopLeft) {
        at.top += (box.cy - fit.used.cy) / 2;
    }
    if (align == Align::Centre) {
        at.left += std::max(0L, (box.cx - fit.used.cx) / 2);
        at.right = at.left + fit.used.cx;
    }
    at.bottom = at.top + fit.used.cy;
    const int before = ::SetTextCharacterExtra(dc, fit.extraSpacing);
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    RECT draw = at;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &draw,
                kWrapped | DT_NOCLIP | (align == Align::Centre ? DT_CENTER : DT_LEFT));
    ::SetBkMode(dc, mode);
    ::SetTextCharacterExtra(dc, before);
    return at;
}

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace obrisk::win32
