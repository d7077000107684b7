#include "settings/ini_codec.h"

#include <cstdint>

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

// The reading side of `escaped`, which also splits at commas outside quotes the way a list is
// read; true when it found such a comma.
bool unescaped(std::string_view raw, std::string& text) {
    static constexpr char escapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                          {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                          {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    };
    skipSpaces();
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
            std::size_t j = i + 1;
            while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',') ++j;
            text.append(raw.substr(i, j - i));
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
    for (const char c : name) {
        const auto ch = static_cast<unsigned char>(c);
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                   (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.') {
            out += c;
        } else {
            out += '%';
            out += digits[ch / 16];
            out += digits[ch % 16];
        }
    }
    return out;
}

}  // namespace obrisk::ini
