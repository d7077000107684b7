// Fitting is measured with the same DrawText flags that draw the caption, so what is measured
// is what shows.
#include "windows/win32/caption_fit.h"

#include <algorithm>

namespace obrisk::win32 {
namespace {

constexpr UINT kWrapped = DT_WORDBREAK | DT_NOPREFIX;

std::wstring stackedText(std::wstring_view text) {
    std::wstring lines;
    for (const wchar_t c : text) {
        if (c == L' ') continue;
        if (!lines.empty()) lines += L'\n';
        lines += c;
    }
    return lines;
}

SIZE measure(HDC dc, const std::wstring& text, LONG width) {
    RECT r{0, 0, width, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, kWrapped | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

CaptionFit fitCaption(HDC dc, std::wstring_view caption, SIZE room, bool mayStack) {
    TEXTMETRICW metric{};
    ::GetTextMetricsW(dc, &metric);
    // The leading above the first line holds no ink: a box one leading short still shows all.
    const auto fitsIn = [&](SIZE used) {
        return used.cx <= room.cx && used.cy - metric.tmInternalLeading <= room.cy;
    };
    const int before = ::GetTextCharacterExtra(dc);
    const std::wstring text(caption);
    CaptionFit fit;
    for (int extra = 0; extra >= -1; --extra) {
        ::SetTextCharacterExtra(dc, extra);
        fit = {extra, false, false, measure(dc, text, room.cx)};
        if ((fit.fits = fitsIn(fit.used))) break;
    }
    if (!fit.fits && mayStack) {
        ::SetTextCharacterExtra(dc, 0);
        CaptionFit stacked{0, true, false, measure(dc, stackedText(caption), room.cx)};
        stacked.fits = fitsIn(stacked.used);
        if (stacked.fits) fit = stacked;
    }
    ::SetTextCharacterExtra(dc, before);
    return fit;
}

RECT drawCaption(HDC dc, std::wstring_view caption, const RECT& room, Align align) {
    const SIZE box{room.right - room.left, room.bottom - room.top};
    const CaptionFit fit = fitCaption(dc, caption, box, align == Align::Centre);
    const std::wstring text = fit.stacked ? stackedText(caption) : std::wstring(caption);
    RECT at = room;
    if (align != Align::TopLeft) at.top += (box.cy - fit.used.cy) / 2;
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
