#include "settings/ini_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace obrisk::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isHexDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int fromHex(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
int fromOct(unsigned char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}
void appendHex(std::string& out, unsigned value) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    out += hex;
}

// One UTF-16 code unit, as an escape yields it, in UTF-8; a lone surrogate has no UTF-8 form.
void appendCodeUnit(std::string& out, std::uint16_t u) {
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

void chopTrailingSpaces(std::string& s, std::size_t limit) {
    while (s.size() > limit && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    bool needsQuotes = false;
    // After \0 or \xN a hex digit would be read as part of the escape.
    bool escapeNextIfDigit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto ch = static_cast<unsigned char>(c);
        if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(ch)) {
            out += "\\x";
            appendHex(out, ch);
            continue;
        }
        escapeNextIfDigit = false;
        // QSettings drops a byte-order mark where its UTF-8 reading starts; as an escape it is
        // read back by both.
        if (text.substr(i).starts_with(kByteOrderMark)) {
            out += "\\xfeff";
            escapeNextIfDigit = true;
            i += kByteOrderMark.size() - 1;
            continue;
        }
        switch (ch) {
            case '\0':
                out += "\\0";
                escapeNextIfDigit = true;
                break;
            case '\a':
                out += "\\a";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\v':
                out += "\\v";
                break;
            case '"':
            case '\\':
                out += '\\';
                out += c;
                break;
            default:
                if (ch <= 0x1F) {
                    out += "\\x";
                    appendHex(out, ch);
                    escapeNextIfDigit = true;
                } else {
                    out += c;
                }
        }
    }
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

void appendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-8 as QString holds it; a byte that begins no valid sequence reads as U+FFFD.
std::u16string utf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        const std::size_t tail = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        // The second byte's range also rules out overlong forms, surrogates and > U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
        bool valid = b >= 0xC2 && b <= 0xF4 && i + tail < s.size();
        char32_t c = b & (0x3F >> tail);
        for (std::size_t k = 1; valid && k <= tail; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            valid = k == 1 ? (n >= low && n <= high) : (n >= 0x80 && n <= 0xBF);
            c = (c << 6) | (n & 0x3F);
        }
        if (!valid) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += tail + 1;
    }
    return out;
}

// UTF-16 as UTF-8; a surrogate without its partner has no UTF-8 form.
std::string utf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            appendCodePoint(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (s[++i] - 0xDC00));
        } else {
            appendCodePoint(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
        }
    }
    return out;
}

// ASCII with nothing to decode: most names are.
bool isPlainAscii(std::string_view s, bool escapes) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80 || (escapes && (c == '%' || c == '\\')))
            return false;
    }
    return true;
}

// Hex digits as QString::toUShort(&ok, 16) takes them: white space around them, a "+" and a
// "0x" before them, and anything after a NUL.
std::optional<char16_t> hexNumber(std::u16string_view s) {
    const auto space = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    std::size_t i = 0;
    while (i < s.size() && space(s[i])) ++i;
    if (i < s.size() && s[i] == u'+') ++i;
    if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) i += 2;
    const std::size_t digits = i;
    unsigned value = 0;
    for (; i < s.size() && s[i] < 0x80 && isHexDigit(static_cast<unsigned char>(s[i])); ++i)
        value = value * 16 + static_cast<unsigned>(fromHex(static_cast<unsigned char>(s[i])));
    if (i == digits) return std::nullopt;
    while (i < s.size() && space(s[i])) ++i;
    if (i < s.size() && s[i] != u'\0') return std::nullopt;
    return static_cast<char16_t>(value);
}

// The reading side of `escaped`, which also splits at commas outside quotes the way a list is
// read; true when it found such a comma.
bool unescaped(std::string_view raw, std::string& text) {
    static constexpr char escapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                          {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                          {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    bool decoded = false;
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    };
    skipSpaces();
    // Where the next of each byte that ends a run of plain bytes stands, from memchr: a value of
    // 300,000 plain bytes is one search for each, not three tests of every byte.
    constexpr std::size_t kUnknown = std::string_view::npos;
    std::size_t backslash = kUnknown;
    std::size_t quote = kUnknown;
    std::size_t comma = kUnknown;
    const auto next = [raw](std::size_t& at, char c, std::size_t from) {
        if (at == kUnknown || at < from) {
            const void* found =
                from < raw.size() ? std::memchr(raw.data() + from, c, raw.size() - from) : nullptr;
            at = found ? static_cast<std::size_t>(static_cast<const char*>(found) - raw.data())
                       : raw.size();
        }
        return at;
    };
    std::size_t chopLimit = text.size();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            ++i;
            if (i >= raw.size()) return isList;
            const char e = raw[i++];
            bool named = false;
            for (const auto& pair : escapes) {
                if (e == pair[0]) {
                    text += pair[1];
                    named = true;
                    break;
                }
            }
            if (named) {
                chopLimit = text.size();
                continue;
            }
            if (e == 'x' || fromOct(static_cast<unsigned char>(e)) != -1) {
                const bool hex = e == 'x';
                std::uint16_t v =
                    hex ? 0 : static_cast<std::uint16_t>(fromOct(static_cast<unsigned char>(e)));
                if (hex && (i >= raw.size() || !isHexDigit(static_cast<unsigned char>(raw[i])))) {
                    chopLimit = text.size();
                    continue;
                }
                for (;; ++i) {
                    const int d = i < raw.size()
                                      ? (hex ? fromHex(static_cast<unsigned char>(raw[i]))
                                             : fromOct(static_cast<unsigned char>(raw[i])))
                                      : -1;
                    if (d == -1) break;
                    v = static_cast<std::uint16_t>((v << (hex ? 4 : 3)) + d);
                }
                appendCodeUnit(text, v);
            } else if (e == '\n' || e == '\r') {
                if (i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e) ++i;
            }
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = text.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quoted) chopTrailingSpaces(text, chopLimit);
            isList = true;
            text += '\0';  // marks the split; only whether there was one matters
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = text.size();
        } else {
            const std::size_t j = std::min(
                {next(backslash, '\\', i + 1), next(quote, '"', i + 1), next(comma, ',', i + 1)});
            // QSettings reads these runs of bytes with one UTF-8 decoder, which drops a
            // byte-order mark at its start.
            const std::string_view run = raw.substr(i, j - i);
            text.append(decoded || !run.starts_with(kByteOrderMark)
                            ? run
                            : run.substr(kByteOrderMark.size()));
            decoded = true;
            i = j;
        }
    }
    if (!quoted) chopTrailingSpaces(text, chopLimit);
    return isList;
}

}  // namespace

std::string EncodeValue(std::string_view value) {
    if (value.find('\0') != std::string_view::npos)
        return escaped("@String(" + std::string(value) + ")");
    if (!value.empty() && value.front() == '@') {
        // Appended rather than "@" + value: GCC 12 at -O2 warns a false overlap for that.
        std::string doubled = "@";
        doubled += value;
        return escaped(doubled);
    }
    return escaped(value);
}

std::optional<std::string> DecodeValue(std::string_view raw) {
    std::string text;
    text.reserve(raw.size() + 1);  // a value may be long: grown once, not at each run
    // A list read as text is no text: QSettings gives the empty text for it.
    if (unescaped(raw, text)) return std::string();
    const std::string_view s = text;
    if (s.starts_with('@')) {
        if (s.ends_with(')')) {
            if (s.starts_with("@String(")) return std::string(s.substr(8, s.size() - 9));
            if (s.starts_with("@ByteArray(")) return std::string(s.substr(11, s.size() - 12));
            if (s == "@Invalid()") return std::nullopt;
        }
        if (s.starts_with("@@")) return std::string(s.substr(1));
    }
    return text;
}

std::string EncodeName(std::string_view name) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char16_t u : utf16(name)) {
        if (u == u'/') {
            out += '\\';
        } else if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                   (u >= u'0' && u <= u'9') || u == u'_' || u == u'-' || u == u'.') {
            out += static_cast<char>(u);
        } else if (u <= 0xFF) {
            out += '%';
            out += digits[u / 16];
            out += digits[u % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += digits[(u >> shift) & 0xF];
        }
    }
    return out;
}

std::string DecodeName(std::string_view written) {
    if (isPlainAscii(written, true)) return std::string(written);
    // QString::fromUtf8 drops a byte-order mark at the start.
    if (written.starts_with(kByteOrderMark)) written.remove_prefix(kByteOrderMark.size());
    const std::u16string text = utf16(written);
    std::u16string name;
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (c == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i + 1 == text.size()) {
            name += c;
            ++i;
            continue;
        }
        const bool wide = text[i + 1] == u'U';
        const std::size_t first = i + (wide ? 2 : 1);
        const std::size_t count = wide ? 4 : 2;
        const std::optional<char16_t> unit =
            first + count <= text.size() ? hexNumber(std::u16string_view(text).substr(first, count))
                                         : std::nullopt;
        if (!unit) {
            name += u'%';
            ++i;
            continue;
        }
        name += *unit;
        i = first + count;
    }
    return utf8(name);
}

std::string NameText(std::string_view name) {
    if (isPlainAscii(name, false)) return std::string(name);
    return utf8(utf16(name));
}

}  // namespace obrisk::ini
