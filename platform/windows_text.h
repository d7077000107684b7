// Text at the Win32 boundary: UTF-8 inside the launcher, UTF-16 for the API. A UTF-16 code unit
// that is half a pair, which Windows allows in names and values, becomes the three bytes of its
// own code point (the WTF-8 form) and comes back as itself, so that a value read and written
// back is the same value; bytes that are not UTF-8 become U+FFFD, as Windows converts them.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace obrisk {

inline std::wstring wide(std::string_view s) {
    std::wstring w;
    w.reserve(s.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto follows = [&](std::size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < s.size();) {
        // A run of ASCII, most of any text here, at once: a directory may be 300,000 long.
        std::size_t run = i;
        while (run < s.size() && byte(run) < 0x80) ++run;
        if (run > i) {
            const std::size_t at = w.size();
            w.resize(at + (run - i));
            for (std::size_t k = i; k < run; ++k) w[at + k - i] = static_cast<wchar_t>(s[k]);
            i = run;
            continue;
        }
        const unsigned char b = byte(i);
        char32_t c = 0xFFFD;
        std::size_t n = 1;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b < 0xE0 && follows(i + 1)) {
            c = (b & 0x1Fu) << 6 | (byte(i + 1) & 0x3Fu);
            n = 2;
        } else if (b >= 0xE0 && b < 0xF0 && follows(i + 1) && follows(i + 2)) {
            c = (b & 0x0Fu) << 12 | (byte(i + 1) & 0x3Fu) << 6 | (byte(i + 2) & 0x3Fu);
            n = 3;
            if (c < 0x800) c = 0xFFFD;  // overlong
        } else if (b >= 0xF0 && b < 0xF5 && follows(i + 1) && follows(i + 2) && follows(i + 3)) {
            c = (b & 0x07u) << 18 | (byte(i + 1) & 0x3Fu) << 12 | (byte(i + 2) & 0x3Fu) << 6 |
                (byte(i + 3) & 0x3Fu);
            n = 4;
            if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
        }
        if (c >= 0x10000) {
            w += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            w += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            w += static_cast<wchar_t>(c);
        }
        i += n;
    }
    return w;
}

inline std::string narrow(std::wstring_view w) {
    std::string s;
    s.reserve(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        std::size_t run = i;
        while (run < w.size() && static_cast<char16_t>(w[run]) < 0x80) ++run;
        if (run > i) {
            const std::size_t at = s.size();
            s.resize(at + (run - i));
            for (std::size_t k = i; k < run; ++k) s[at + k - i] = static_cast<char>(w[k]);
            i = run - 1;
            continue;
        }
        char32_t c = static_cast<char16_t>(w[i]);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < w.size() && w[i + 1] >= 0xDC00 &&
            w[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(w[++i]) - 0xDC00);
        }
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | c >> 6);
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | c >> 12);
            s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | c >> 18);
            s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

}  // namespace obrisk
