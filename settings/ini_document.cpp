#include "settings/ini_document.h"

#include <algorithm>
#include <cstring>

#include "settings/ini_codec.h"

namespace obrisk::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t npos = std::string_view::npos;

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}
// What QSettings skips before a line.
bool isLeadingSpace(char c) {
    return c == ' ' || c == '\t' || isLineEnd(c);
}
// What it trims off names (QByteArrayView::trimmed).
bool isTrimmedSpace(char c) {
    return isLeadingSpace(c) || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isTrimmedSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isTrimmedSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

struct Scan {
    std::size_t content = npos;
    std::size_t equals = npos;
    bool open = false;
    bool dangling = false;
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
        const char* stops = s.open ? "\n\r\\\"" : s.equals == npos ? "=\n\r;\\\"" : "\n\r;\\\"";
        i += std::strcspn(bytes.data() + i, stops);
        if (i >= bytes.size()) break;
        if (bytes[i] == '\0') {
            ++i;
            continue;
        }
        const char c = bytes[i++];
        if (c == '=') {
            if (!s.open && s.equals == npos) s.equals = i - 1;
        } else if (isLineEnd(c) || c == ';') {
            if (!s.open) {
                s.content = i - 1;
                return s;
            }
        } else if (c == '\\') {
            if (i == bytes.size()) {
                s.dangling = true;
            } else {
                const char next = bytes[i++];
                if (i < bytes.size() && isLineEnd(next) && isLineEnd(bytes[i]) && bytes[i] != next)
                    ++i;
            }
        } else if (c == '"') {
            s.open = !s.open;
        }
    }
    s.content = bytes.size();
    return s;
}

// The line end the file uses, for the lines it gets.
std::string lineEndOf(std::string_view bytes) {
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == npos || bytes[at] == '\n') return "\n";
    return bytes.substr(at).starts_with("\r\n") ? "\r\n" : "\r";
}

std::string groupName(std::string_view group) {
    return group.empty() ? std::string() : NameText(group) + "/";
}

std::string fullName(std::string_view group, std::string_view key) {
    return groupName(group) + NameText(key);
}

std::string headerFor(std::string_view group) {
    const std::string name = EncodeName(group);
    // "[General]" is the group of keys without one.
    return equalsIgnoringCase(name, "general") ? "[%" + name + "]" : "[" + name + "]";
}

}  // namespace

Document::Document(std::string bytes) : bytes_(std::move(bytes)) {
    parse();
}

std::size_t Document::start() const {
    return bytes_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

void Document::parse() {
    lines_.clear();
    groups_.assign(1, std::string());  // [General], before any header
    keys_.clear();
    const std::string_view b = bytes_;
    // Room for lines of 32 bytes: a large file is then read without growing the list again and
    // again, and the room its lines leave is never touched.
    lines_.reserve(b.size() / 32 + 8);
    std::size_t groupIndex = 0;
    std::size_t pos = start();
    for (;;) {
        Line line;
        line.begin = pos;
        while (pos < b.size() && isLeadingSpace(b[pos])) {
            if (isLineEnd(b[pos])) line.begin = pos + 1;
            ++pos;
        }
        if (pos == b.size()) break;
        line.text = pos;
        if (b[pos] == ';') {
            line.kind = Line::Kind::Comment;
            line.content = std::min(b.find_first_of("\r\n", pos), b.size());
        } else {
            const Scan scan = scanLine(b, pos);
            line.content = scan.content;
            line.open = scan.open;
            line.dangling = scan.dangling;
            const std::string_view text = b.substr(pos, scan.content - pos);
            if (text.starts_with('[')) {
                // An unclosed header names the rest of its line.
                const std::string_view name =
                    trimmed(text.substr(1, std::min(text.find(']'), text.size()) - 1));
                std::string group;
                if (equalsIgnoringCase(name, "%general")) {
                    group = std::string(name.substr(1)) + "/";
                } else if (!equalsIgnoringCase(name, "general")) {
                    group = DecodeName(name) + "/";
                }
                const auto known = std::find(groups_.begin(), groups_.end(), group);
                groupIndex = static_cast<std::size_t>(known - groups_.begin());
                if (known == groups_.end()) groups_.push_back(std::move(group));
                line.kind = Line::Kind::Header;
            } else if (scan.equals != npos) {
                line.kind = Line::Kind::Key;
                const std::string_view key = trimmed(b.substr(pos, scan.equals - pos));
                line.keyBegin = static_cast<std::size_t>(key.data() - b.data());
                line.keyEnd = line.keyBegin + key.size();
                line.valueBegin = scan.equals + 1;
            }
            line.group = groupIndex;
        }
        // A comment after the line belongs to it, up to the line end.
        std::size_t end = line.content;
        if (end < b.size() && b[end] == ';') end = std::min(b.find_first_of("\r\n", end), b.size());
        line.ended = end < b.size();
        if (line.ended) end += b.substr(end).starts_with("\r\n") ? 2 : 1;
        line.end = pos = end;
        lines_.push_back(std::move(line));
    }
    keys_.resize(groups_.size());
}

const Document::KeysOfGroup& Document::keysOf(std::size_t group) const {
    if (!keys_[group]) {
        KeysOfGroup keys;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            if (line.kind != Line::Kind::Key || line.group != group) continue;
            const std::string_view raw(bytes_.data() + line.keyBegin, line.keyEnd - line.keyBegin);
            keys[DecodeName(raw)].push_back(i);
        }
        keys_[group] = std::move(keys);
    }
    return *keys_[group];
}

std::vector<std::pair<std::size_t, const std::vector<std::size_t>*>> Document::linesOf(
    std::string_view group, std::string_view key) const {
    // A key's full name is its group's and its own: "MapList/List1" comes from List1 in
    // [MapList] or from MapList\List1 in [General], so only groups that begin it can give it.
    const std::string name = fullName(group, key);
    std::vector<std::pair<std::size_t, const std::vector<std::size_t>*>> found;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        if (groups_[g].size() >= name.size() || !name.starts_with(groups_[g])) continue;
        const KeysOfGroup& keys = keysOf(g);
        const auto it = keys.find(name.substr(groups_[g].size()));
        if (it != keys.end()) found.emplace_back(g, &it->second);
    }
    std::sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        return groups_[a.first].size() < groups_[b.first].size();
    });
    return found;
}

const Document::Line* Document::find(std::string_view group, std::string_view key) const {
    // QSettings reads the groups from the shortest name to the longest, each line over the last.
    const auto found = linesOf(group, key);
    return found.empty() ? nullptr : &lines_[found.back().second->back()];
}

std::optional<std::string> Document::value(std::string_view group, std::string_view key) const {
    const Line* line = find(group, key);
    if (!line) return std::nullopt;
    return DecodeValue(
        std::string_view(bytes_).substr(line->valueBegin, line->content - line->valueBegin));
}

std::vector<std::pair<std::string, std::string>> Document::entries(std::string_view group) const {
    // As in linesOf: a group longer than this one gives keys with its rest before their names,
    // a shorter one those of its keys that begin with the rest of this one's name.
    const std::string prefix = groupName(group);
    std::unordered_map<std::string, std::size_t> firstLine;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const std::string_view name = groups_[g];
        std::string_view above, within;
        if (name.starts_with(prefix)) {
            above = name.substr(prefix.size());
        } else if (std::string_view(prefix).starts_with(name)) {
            within = std::string_view(prefix).substr(name.size());
        } else {
            continue;
        }
        for (const auto& [key, lines] : keysOf(g)) {
            if (!key.starts_with(within)) continue;
            std::string full = std::string(above) + key.substr(within.size());
            if (full.empty()) continue;
            const auto [at, added] = firstLine.try_emplace(std::move(full), lines.front());
            if (!added) at->second = std::min(at->second, lines.front());
        }
    }
    std::vector<std::pair<std::size_t, std::string>> byLine;
    byLine.reserve(firstLine.size());
    for (auto& [key, line] : firstLine) byLine.emplace_back(line, key);
    std::sort(byLine.begin(), byLine.end());
    std::vector<std::pair<std::string, std::string>> found;
    found.reserve(byLine.size());
    for (auto& [line, key] : byLine) {
        // "@Invalid()" in the line QSettings reads is no value.
        if (std::optional<std::string> v = value(group, key))
            found.emplace_back(std::move(key), std::move(*v));
    }
    return found;
}

void Document::endLastLine(const std::string& eol) {
    const Line& last = lines_.back();
    if (last.kind != Line::Kind::Comment && last.content == bytes_.size()) {
        // A "\" and a line end read as nothing.
        if (last.dangling) bytes_ += eol;
        // Quotes closed at the end of the file read as they did; so does a header closed there.
        if (last.open) {
            if (last.kind == Line::Kind::Header &&
                std::string_view(bytes_).substr(last.text).find(']') == npos)
                bytes_ += ']';
            bytes_ += '"';
        }
    }
    bytes_ += eol;
    // After a "\" and a line end, the line end added may be read as their partner.
    if (last.kind != Line::Kind::Comment && scanLine(bytes_, last.text).content == bytes_.size())
        bytes_ += eol;
}

void Document::set(std::string_view group, std::string_view key, std::string_view value) {
    const std::string g = groupName(group);
    const std::string encoded = EncodeValue(value);
    if (const Line* line = find(group, key); line && groups_[line->group] == g) {
        // Only the value changes: the key as written and any comment after it stay, with the
        // spaces before the comment.
        std::size_t end = line->content;
        if (end < bytes_.size() && bytes_[end] == ';') {
            while (end > line->valueBegin && (bytes_[end - 1] == ' ' || bytes_[end - 1] == '\t'))
                --end;
        }
        bytes_.replace(line->valueBegin, end - line->valueBegin, encoded);
        parse();
        return;
    }
    // A line in [General] that gives the key stays: one in the group itself is read over it.
    const std::string eol = lineEndOf(bytes_);
    const std::string text = EncodeName(key) + "=" + encoded + eol;
    // After the last line of the group's first block that is not blank; the lines before any
    // header are in [General].
    const Line* after = nullptr;
    bool inGroup = g.empty();
    bool found = inGroup;
    for (const Line& line : lines_) {
        if (line.kind == Line::Kind::Header) {
            if (inGroup) break;
            inGroup = found = groups_[line.group] == g;
        }
        if (inGroup) after = &line;
    }
    if (found) {
        std::size_t at = start();
        if (after && after->ended) {
            at = after->end;
        } else if (after) {
            endLastLine(eol);
            at = bytes_.size();
        }
        bytes_.insert(at, text);
    } else {
        if (!lines_.empty() && !lines_.back().ended) endLastLine(eol);
        if (bytes_.size() > start()) {
            if (!isLineEnd(bytes_.back())) bytes_ += eol;
            bytes_ += eol;
        }
        bytes_ += headerFor(group) + eol + text;
    }
    parse();
}

bool Document::remove(std::string_view group, std::string_view key) {
    std::vector<std::size_t> doomed;
    for (const auto& [g, lines] : linesOf(group, key)) {
        doomed.insert(doomed.end(), lines->begin(), lines->end());
    }
    if (doomed.empty()) return false;
    // From the end of the file back, so that the places of the others stay.
    std::sort(doomed.rbegin(), doomed.rend());
    for (const std::size_t i : doomed)
        bytes_.erase(lines_[i].begin, lines_[i].end - lines_[i].begin);
    parse();
    return true;
}

}  // namespace obrisk::ini
