#include "settings/percent_escape.h"

namespace obrisk {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool escapes(char c, std::string_view special) {
    return c == '%' || special.find(c) != std::string_view::npos;
}

std::string escapeOf(char c) {
    const auto b = static_cast<unsigned char>(c);
    return {'%', kHex[b >> 4], kHex[b & 0xF]};
}

}  // namespace

std::string PercentEscaped(std::string_view text, std::string_view special) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (escapes(c, special)) {
            out += escapeOf(c);
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> PercentUnescaped(std::string_view text, std::string_view special) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const std::string_view code = text.substr(i, 3);
        const auto decoded = [&]() -> std::optional<char> {
            if (code == escapeOf('%')) return '%';
            for (const char c : special) {
                if (code == escapeOf(c)) return c;
            }
            return std::nullopt;
        }();
        if (!decoded) return std::nullopt;
        out += *decoded;
        i += 2;
    }
    return out;
}

}  // namespace obrisk
