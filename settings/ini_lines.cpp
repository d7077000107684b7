#include "settings/ini_lines.h"

#include <algorithm>
#include <cstring>

#include "settings/ini_codec.h"

namespace obrisk::ini {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// What it trims off names (QByteArrayView::trimmed).
bool isTrimmedSpace(char c) {
    return IsLeadingSpace(c) || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isTrimmedSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isTrimmedSpace(s.back())) s.remove_suffix(1);
    return s;
}

struct Scan {
    LineStop stop;
    std::size_t equals = npos;
};

// One line from `text` on, which is neither blank nor a comment: it stops at a line end or a ";"
// outside quotes, or at the end. A "\" takes the next byte with it, and a line end with its
// partner (CR LF or LF CR). The first "=" outside quotes ends the key.
Scan scanLine(std::string_view bytes, std::size_t text) {
    Scan s;
    for (std::size_t i = text; i < bytes.size();) {
        // The bytes that matter to a line; the others are passed over at once (strcspn is
        // vectorised, and stops at a NUL too, which is passed over here). `bytes` always lies
        // within a string, which ends in a NUL.
        // Within quotes only a quote, an escape and a line end matter; after the first "="
        // no other one does.
        const char* stops = s.stop.open        ? "\n\r\\\""
                            : s.equals == npos ? "=\n\r;\\\""
                                               : "\n\r;\\\"";
        i += std::strcspn(bytes.data() + i, stops);
        if (i >= bytes.size()) break;
        if (bytes[i] == '\0') {
            ++i;
            continue;
        }
        const char c = bytes[i++];
        if (c == '=') {
            if (!s.stop.open && s.equals == npos) s.equals = i - 1;
        } else if (IsLineEnd(c) || c == ';') {
            if (!s.stop.open) {
                s.stop.content = i - 1;
                return s;
            }
        } else if (c == '\\') {
            if (i == bytes.size()) {
                s.stop.dangling = true;
            } else {
                const char next = bytes[i++];
                if (i < bytes.size() && IsLineEnd(next) && IsLineEnd(bytes[i]) && bytes[i] != next)
                    ++i;
            }
        } else if (c == '"') {
            s.stop.open = !s.stop.open;
        }
    }
    s.stop.content = bytes.size();
    return s;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

LineStop StopOf(std::string_view bytes, std::size_t text) {
    return scanLine(bytes, text).stop;
}

std::optional<LogicalLine> NextLine(std::string_view b, std::size_t pos) {
    LogicalLine line;
    line.begin = pos;
    while (pos < b.size() && IsLeadingSpace(b[pos])) {
        if (IsLineEnd(b[pos])) line.begin = pos + 1;
        ++pos;
    }
    if (pos >= b.size()) return std::nullopt;
    line.text = pos;
    if (b[pos] == ';') {
        line.kind = LogicalLine::Kind::Comment;
        line.content = std::min(b.find_first_of("\r\n", pos), b.size());
    } else {
        const Scan scan = scanLine(b, pos);
        line.content = scan.stop.content;
        line.open = scan.stop.open;
        line.dangling = scan.stop.dangling;
        if (b[pos] == '[') {
            line.kind = LogicalLine::Kind::Header;
        } else if (scan.equals != npos) {
            line.kind = LogicalLine::Kind::Key;
            const std::string_view key = trimmed(b.substr(pos, scan.equals - pos));
            line.keyBegin = static_cast<std::size_t>(key.data() - b.data());
            line.keyEnd = line.keyBegin + key.size();
            line.valueBegin = scan.equals + 1;
        }
    }
    // A comment after the line belongs to it, up to the line end.
    std::size_t end = line.content;
    if (end < b.size() && b[end] == ';') end = std::min(b.find_first_of("\r\n", end), b.size());
    line.ended = end < b.size();
    if (line.ended) end += b.substr(end).starts_with("\r\n") ? 2 : 1;
    line.end = end;
    return line;
}

std::string HeaderGroup(std::string_view b, const LogicalLine& header) {
    const std::string_view text = b.substr(header.text, header.content - header.text);
    // An unclosed header names the rest of its line.
    const std::string_view name =
        trimmed(text.substr(1, std::min(text.find(']'), text.size()) - 1));
    if (EqualsIgnoringCase(name, "%general")) return std::string(name.substr(1)) + "/";
    if (EqualsIgnoringCase(name, "general")) return {};
    return DecodeName(name) + "/";
}

namespace {

bool OpensSomething(unsigned char c) {
    return c == '"' || c == '\\' || c == '[';
}

// The first quote, backslash or bracket at or after `from`, else b.size(). A large file is
// mostly lines without any: their bytes are looked at a block at a time, without a branch per
// byte, which the compiler widens.
std::size_t FirstOpening(std::string_view b, std::size_t from) {
    constexpr std::size_t kBlock = 64;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    std::size_t i = from;
    for (; b.size() - i >= kBlock; i += kBlock) {
        unsigned any = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
            const unsigned char c = p[i + k];
            any |= static_cast<unsigned>(c == '"') | static_cast<unsigned>(c == '\\') |
                   static_cast<unsigned>(c == '[');
        }
        if (any) break;
    }
    while (i < b.size() && !OpensSomething(p[i])) ++i;
    return i;
}

}  // namespace

std::size_t SkipPlainLines(std::string_view b, std::size_t pos) {
    const std::size_t i = FirstOpening(b, pos);
    // Back to the start of the line it lies in; every line before that ends at its line end.
    const std::size_t lastEnd = b.substr(pos, i - pos).find_last_of("\r\n");
    return lastEnd == npos ? pos : pos + lastEnd + 1;
}

}  // namespace obrisk::ini
