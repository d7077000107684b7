#include "settings/ini_document.h"

#include <algorithm>

#include "settings/ini_codec.h"
#include "settings/ini_lines.h"

namespace obrisk::ini {
namespace {

constexpr std::size_t npos = std::string_view::npos;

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
    return EqualsIgnoringCase(name, "general") ? "[%" + name + "]" : "[" + name + "]";
}

}  // namespace

Document::Document(std::string bytes) : bytes_(std::move(bytes)) {
    parse();
}

Document::Document(std::string bytes, std::vector<std::string> leftOut)
    : bytes_(std::move(bytes)), leftOut_(std::move(leftOut)) {
    parse();
}

bool Document::holds(std::string_view group) const {
    // A group's keys come from the groups whose names begin its own, and its entries from the
    // groups whose names begin with it as well.
    const std::string name = groupName(group);
    return std::none_of(leftOut_.begin(), leftOut_.end(), [&](const std::string& out) {
        return out.starts_with(name) || name.starts_with(out);
    });
}

std::size_t Document::start() const {
    return bytes_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

void Document::parse() {
    lines_.clear();
    groups_.assign(1, std::string());  // [General], before any header
    blocks_.assign(1, {Block{}});
    keys_.clear();
    const std::string_view b = bytes_;
    // Room for lines of 32 bytes: a large file is then read without growing the list again and
    // again, and the room its lines leave is never touched.
    lines_.reserve(b.size() / 32 + 8);
    std::size_t groupIndex = 0;
    std::size_t pos = start();
    while (const std::optional<LogicalLine> next = NextLine(b, pos)) {
        pos = next->end;
        Line line;
        line.begin = next->begin;
        line.text = next->text;
        line.content = next->content;
        line.end = next->end;
        line.ended = next->ended;
        line.open = next->open;
        line.dangling = next->dangling;
        switch (next->kind) {
            case LogicalLine::Kind::Header: {
                line.kind = Line::Kind::Header;
                std::string group = HeaderGroup(b, *next);
                const auto known = std::find(groups_.begin(), groups_.end(), group);
                groupIndex = static_cast<std::size_t>(known - groups_.begin());
                if (known == groups_.end()) {
                    groups_.push_back(std::move(group));
                    blocks_.emplace_back();
                }
                const auto here = static_cast<Offset>(lines_.size());
                blocks_[groupIndex].push_back(Block{here, here});
                break;
            }
            case LogicalLine::Kind::Key:
                line.kind = Line::Kind::Key;
                line.keyBegin = next->keyBegin;
                line.keyEnd = next->keyEnd;
                line.valueBegin = next->valueBegin;
                break;
            case LogicalLine::Kind::Comment:
                line.kind = Line::Kind::Comment;
                break;
            case LogicalLine::Kind::Odd:
                break;
        }
        line.group = groupIndex;
        lines_.push_back(line);
        blocks_[groupIndex].back().end = static_cast<Offset>(lines_.size());
    }
    keys_.resize(groups_.size());
}

const Document::KeysOfGroup& Document::keysOf(std::size_t group) const {
    if (!keys_[group]) {
        KeysOfGroup keys;
        // Only the group's own blocks: the lines of a large file's other groups are not looked
        // at again for each group asked for.
        for (const Block& block : blocks_[group]) {
            for (std::size_t i = block.begin; i < block.end; ++i) {
                const Line& line = lines_[i];
                if (line.kind != Line::Kind::Key) continue;
                const std::string_view raw(bytes_.data() + line.keyBegin,
                                           line.keyEnd - line.keyBegin);
                keys[DecodeName(raw)].push_back(i);
            }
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
    if (last.kind != Line::Kind::Comment && StopOf(bytes_, last.text).content == bytes_.size())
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
            if (!IsLineEnd(bytes_.back())) bytes_ += eol;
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
