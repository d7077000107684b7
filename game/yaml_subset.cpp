#include "game/yaml_subset.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "game/utf8_append.h"

namespace obrisk::game {
namespace {

using Indent = std::ptrdiff_t;

struct Line {
    std::size_t first = 0;  // the first byte that is neither space nor tab
    std::size_t end = 0;    // before "\n" or "\r\n"
    Indent indent = 0;      // the spaces in front
    bool blank = false;     // nothing but spaces and tabs
    bool comment = false;   // a # comment alone
    bool tabbed = false;    // a tab among the leading spaces, which YAML never takes for one
};

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = text.find('\n', begin);
        if (next == std::string_view::npos) next = text.size();
        Line line;
        line.end = next > begin && text[next - 1] == '\r' ? next - 1 : next;
        std::size_t p = begin;
        while (p < line.end && text[p] == ' ') ++p;
        line.indent = static_cast<Indent>(p - begin);
        while (p < line.end && isSpace(text[p])) ++p;
        line.first = p;
        line.blank = p == line.end;
        line.comment = !line.blank && text[p] == '#';
        line.tabbed = !line.blank && p != begin + static_cast<std::size_t>(line.indent);
        lines.push_back(line);
        begin = next + 1;
    }
    return lines;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A plain scalar's piece of one line: up to a comment, trailing blanks cut; none where it would
// be a mapping of its own (": "), which this subset does not take.
std::optional<std::string_view> plainPiece(std::string_view s, bool& commented) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '#' && i > 0 && isSpace(s[i - 1])) {
            s = s.substr(0, i);
            commented = true;
            break;
        }
    }
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ':' && (i + 1 == s.size() || isSpace(s[i + 1]))) return std::nullopt;
    }
    return s;
}

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text), lines_(linesOf(text)) {}

    std::vector<YamlEntry> document() {
        std::vector<YamlEntry> top;
        mapping(-1, top, 0);
        return top;
    }

  private:
    bool ignorable(std::size_t i) const { return lines_[i].blank || lines_[i].comment; }

    // Past the lines indented deeper than `indent`, from the current one on.
    void skipDeeper(Indent indent) {
        while (at_ < lines_.size() && (ignorable(at_) || lines_[at_].indent > indent)) ++at_;
    }

    // The entries of the mapping indented deeper than `parent`, each at the indent of the first.
    void mapping(Indent parent, std::vector<YamlEntry>& out, int depth) {
        Indent own = -1;
        while (at_ < lines_.size()) {
            if (ignorable(at_)) {
                ++at_;
                continue;
            }
            const Line& line = lines_[at_];
            if (line.indent <= parent) return;
            if (own < 0) own = line.indent;
            if (line.indent != own || line.tabbed) {
                ++at_;
                skipDeeper(line.indent);
                continue;
            }
            entry(own, out, depth);
        }
    }

    void entry(Indent own, std::vector<YamlEntry>& out, int depth) {
        const std::size_t start = at_;
        const Line& line = lines_[start];
        YamlEntry e;
        std::size_t p = line.first;
        if (!key(p, line.end, e.key)) return passOver(own);
        while (p < line.end && isSpace(text_[p])) ++p;

        if (p == line.end || text_[p] == '#') {
            ++at_;
            if (depth + 1 >= kMaxYamlDepth) {
                skipDeeper(own);
                return;
            }
            mapping(own, e.children, depth + 1);
            out.push_back(std::move(e));
            return;
        }

        const char c = text_[p];
        if (c == '\'' || c == '"') {
            std::size_t lineAt = start;
            std::string value;
            if (!quoted(p, lineAt, own, false, value) || !restIsComment(p, lines_[lineAt].end)) {
                return passOver(own);
            }
            at_ = lineAt + 1;
            // Anything indented under a scalar makes it something this subset does not read.
            if (nextIsDeeper(own)) return skipDeeper(own);
            e.scalar = std::move(value);
            out.push_back(std::move(e));
            return;
        }
        if (std::string_view("[]{}&*!|>%@`,?").find(c) != std::string_view::npos ||
            (c == '-' && (p + 1 == line.end || isSpace(text_[p + 1])))) {
            return passOver(own);
        }
        std::optional<std::string> value;
        if (!plain(p, own, value)) return;
        e.scalar = std::move(value);
        out.push_back(std::move(e));
    }

    void passOver(Indent own) {
        ++at_;
        skipDeeper(own);
    }

    bool nextIsDeeper(Indent own) const {
        for (std::size_t i = at_; i < lines_.size(); ++i) {
            if (!ignorable(i)) return lines_[i].indent > own;
        }
        return false;
    }

    // A key and its ':', from `p` on this line; `p` left after the ':'.
    bool key(std::size_t& p, std::size_t end, std::string& out) {
        const char c = text_[p];
        if (c == '\'' || c == '"') {
            std::size_t lineAt = at_;
            if (!quoted(p, lineAt, -1, true, out)) return false;
            while (p < end && isSpace(text_[p])) ++p;
            if (p == end || text_[p] != ':' || (p + 1 < end && !isSpace(text_[p + 1]))) {
                return false;
            }
            ++p;
            return true;
        }
        if (std::string_view("[]{}#&*!|>%@`,'\"").find(c) != std::string_view::npos) return false;
        if ((c == '-' || c == '?' || c == ':') && (p + 1 == end || isSpace(text_[p + 1]))) {
            return false;
        }
        for (std::size_t i = p; i < end; ++i) {
            if (text_[i] == '#' && isSpace(text_[i - 1])) return false;
            if (text_[i] == ':' && (i + 1 == end || isSpace(text_[i + 1]))) {
                std::string_view name = text_.substr(p, i - p);
                while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
                out = std::string(name);
                p = i + 1;
                return true;
            }
        }
        return false;
    }

    // Spaces, then nothing or a comment, up to `end`.
    bool restIsComment(std::size_t p, std::size_t end) const {
        const std::size_t from = p;
        while (p < end && isSpace(text_[p])) ++p;
        return p == end || (text_[p] == '#' && p > from);
    }

    // A quoted scalar from its quote at `p`: `p` and `lineAt` left after its closing quote.
    // Over a line break the blanks around it go and the break folds to a space (or, after blank
    // lines, one "\n" for each), as YAML reads it; a line it goes on in must be indented deeper
    // than its key.
    bool quoted(std::size_t& p, std::size_t& lineAt, Indent own, bool oneLine, std::string& out) {
        const char quote = text_[p++];
        std::size_t kept = 0;  // out up to here is no blank to cut at a fold
        bool escapedBreak = false;
        for (;;) {
            if (p >= lines_[lineAt].end) {
                if (oneLine) return false;
                if (!escapedBreak) {
                    while (out.size() > kept && isSpace(out.back())) out.pop_back();
                }
                std::size_t breaks = 0;
                for (++lineAt; lineAt < lines_.size() && lines_[lineAt].blank; ++lineAt) ++breaks;
                if (lineAt == lines_.size() || lines_[lineAt].indent <= own) return false;
                if (breaks > 0) {
                    out.append(breaks, '\n');
                } else if (!escapedBreak) {
                    out += ' ';
                }
                escapedBreak = false;
                kept = out.size();
                p = lines_[lineAt].first;
                continue;
            }
            const char c = text_[p];
            if (quote == '\'') {
                if (c == '\'') {
                    if (p + 1 < lines_[lineAt].end && text_[p + 1] == '\'') {
                        out += '\'';
                        p += 2;
                        continue;
                    }
                    ++p;
                    return true;
                }
                out += c;
                ++p;
                continue;
            }
            if (c == '"') {
                ++p;
                return true;
            }
            if (c != '\\') {
                out += c;
                ++p;
                continue;
            }
            if (p + 1 == lines_[lineAt].end) {
                escapedBreak = true;
                p = lines_[lineAt].end;
                continue;
            }
            if (!escape(p, lines_[lineAt].end, out)) return false;
            kept = out.size();
        }
    }

    // The escape at `p` (its backslash) decoded onto `out`, `p` left after it.
    bool escape(std::size_t& p, std::size_t end, std::string& out) {
        const char c = text_[p + 1];
        p += 2;
        // YAML's escapes of one letter, and the character each stands for.
        constexpr std::pair<char, std::uint32_t> kNamed[] = {
            {'0', 0},   {'a', 7},     {'b', 8},    {'t', 9},    {'\t', 9},     {'n', 10},
            {'v', 11},  {'f', 12},    {'r', 13},   {'e', 27},   {' ', ' '},    {'"', '"'},
            {'/', '/'}, {'\\', '\\'}, {'N', 0x85}, {'_', 0xA0}, {'L', 0x2028}, {'P', 0x2029},
        };
        for (const auto& [name, code] : kNamed) {
            if (c == name) {
                AppendUtf8(out, code);
                return true;
            }
        }
        const std::size_t digits = c == 'x' ? 2 : c == 'u' ? 4 : c == 'U' ? 8 : 0;
        if (digits == 0 || end - p < digits) return false;
        std::uint32_t code = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const int d = hexDigit(text_[p + i]);
            if (d < 0) return false;
            code = code << 4 | static_cast<std::uint32_t>(d);
        }
        p += digits;
        // \x is a code point in YAML, not a byte: PyYAML writes "é" as \xE9.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        AppendUtf8(out, code);
        return true;
    }

    // A plain scalar from `p`, with the lines indented under its key that go on with it; a null
    // ("", "~", "null") gives none. False, having passed over the entry, where it is not one.
    bool plain(std::size_t p, Indent own, std::optional<std::string>& value) {
        bool ended = false;
        const std::optional<std::string_view> first =
            plainPiece(text_.substr(p, lines_[at_].end - p), ended);
        if (!first) {
            passOver(own);
            return false;
        }
        std::string text(*first);
        ++at_;
        std::size_t breaks = 0;
        while (at_ < lines_.size()) {
            const Line& line = lines_[at_];
            if (line.blank) {
                ++breaks;
                ++at_;
                continue;
            }
            if (line.indent <= own) break;
            if (line.comment && !ended) {
                ended = true;
                ++at_;
                continue;
            }
            const std::optional<std::string_view> piece =
                ended || line.tabbed
                    ? std::nullopt
                    : plainPiece(text_.substr(line.first, line.end - line.first), ended);
            if (!piece) {
                skipDeeper(own);
                return false;
            }
            text.append(breaks > 0 ? std::string(breaks, '\n') : std::string(" "));
            text.append(*piece);
            breaks = 0;
            ++at_;
        }
        if (!(text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL")) {
            value = std::move(text);
        }
        return true;
    }

    std::string_view text_;
    std::vector<Line> lines_;
    std::size_t at_ = 0;
};

}  // namespace

const YamlEntry* LastNamed(const std::vector<YamlEntry>& entries, std::string_view name) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->key == name) return &*it;
    }
    return nullptr;
}

const YamlEntry* YamlEntry::child(std::string_view name) const {
    return LastNamed(children, name);
}

const std::string* YamlEntry::text(std::string_view name) const {
    const YamlEntry* entry = child(name);
    return entry && entry->scalar ? &*entry->scalar : nullptr;
}

std::vector<YamlEntry> ParseYamlSubset(std::string_view text) {
    return Parser(text).document();
}

std::optional<std::string> YamlScalarAt(const std::vector<YamlEntry>& top,
                                        std::initializer_list<std::string_view> path) {
    const std::vector<YamlEntry>* level = &top;
    const YamlEntry* at = nullptr;
    for (std::string_view step : path) {
        at = LastNamed(*level, step);
        if (!at) return std::nullopt;
        level = &at->children;
    }
    return at ? at->scalar : std::nullopt;
}

}  // namespace obrisk::game
