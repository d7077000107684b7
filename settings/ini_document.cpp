#include "settings/ini_document.h"

#include "settings/ini_codec.h"

namespace obrisk::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

Document::Document(std::string bytes) : bytes_(std::move(bytes)) {
    parse();
}

void Document::parse() {
    lines_.clear();
    std::string group;
    std::size_t pos = bytes_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::size_t first = 0;
    while (first < bytes_.size()) {
        Line line;
        line.begin = first;
        const std::size_t nl = bytes_.find('\n', pos);
        line.end = nl == std::string::npos ? bytes_.size() : nl + 1;
        line.content = nl == std::string::npos ? bytes_.size() : nl;
        if (line.content > pos && bytes_[line.content - 1] == '\r') --line.content;

        std::size_t i = pos;
        while (i < line.content && isSpace(bytes_[i])) ++i;
        const std::string_view text(bytes_.data() + i, line.content - i);
        if (text.starts_with('[')) {
            // An unclosed header names the rest of its line, as QSettings reads it.
            const std::size_t close = text.find(']');
            group = std::string(trimmed(text.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
            line.header = true;
        } else if (!text.starts_with(';')) {
            // The first "=" outside quotes ends the key; a ";" outside quotes ends the value.
            bool inQuotes = false;
            std::size_t equals = std::string::npos;
            std::size_t stop = line.content;
            for (std::size_t j = i; j < line.content; ++j) {
                const char c = bytes_[j];
                if (c == '\\') {
                    ++j;
                } else if (c == '"') {
                    inQuotes = !inQuotes;
                } else if (c == '=' && !inQuotes && equals == std::string::npos) {
                    equals = j;
                } else if (c == ';' && !inQuotes) {
                    stop = j;
                    break;
                }
            }
            if (equals != std::string::npos && equals < stop) {
                line.key = std::string(trimmed(std::string_view(bytes_).substr(i, equals - i)));
                line.valueBegin = equals + 1;
                line.valueEnd = stop;
            }
        }
        line.group = group;
        lines_.push_back(std::move(line));
        first = pos = lines_.back().end;
    }
}

const Document::Line* Document::find(std::string_view group, std::string_view key) const {
    const std::string g = EncodeName(group);
    const std::string k = EncodeName(key);
    for (const Line& line : lines_) {
        if (!line.header && line.valueEnd != 0 && line.group == g && line.key == k) return &line;
    }
    return nullptr;
}

std::optional<std::string> Document::value(std::string_view group, std::string_view key) const {
    const Line* line = find(group, key);
    if (!line) return std::nullopt;
    return DecodeValue(
        std::string_view(bytes_).substr(line->valueBegin, line->valueEnd - line->valueBegin));
}

void Document::set(std::string_view group, std::string_view key, std::string_view value) {
    const std::string text = EncodeName(key) + "=" + EncodeValue(value);
    if (const Line* line = find(group, key)) {
        // Only the value changes: the key as written and any comment after it stay.
        bytes_.replace(line->valueBegin, line->valueEnd - line->valueBegin, EncodeValue(value));
        parse();
        return;
    }
    const std::string g = EncodeName(group);
    // After the last line of the group's first block that is not blank.
    std::optional<std::size_t> at;
    bool inGroup = false;
    for (const Line& line : lines_) {
        if (line.header) {
            if (inGroup) break;
            inGroup = line.group == g;
            if (inGroup) at = line.end;
            continue;
        }
        if (inGroup &&
            !trimmed(std::string_view(bytes_).substr(line.begin, line.content - line.begin))
                 .empty())
            at = line.end;
    }
    std::string insert;
    std::size_t where = bytes_.size();
    if (at) {
        where = *at;
        if (where > 0 && bytes_[where - 1] != '\n') insert += '\n';
        insert += text + "\n";
    } else {
        if (!bytes_.empty() && bytes_.back() != '\n') insert += '\n';
        const bool onlyMark = bytes_ == kByteOrderMark;
        if (!bytes_.empty() && !onlyMark) insert += '\n';
        if (onlyMark) insert.clear();
        insert += "[" + g + "]\n" + text + "\n";
    }
    bytes_.insert(where, insert);
    parse();
}

bool Document::remove(std::string_view group, std::string_view key) {
    const Line* line = find(group, key);
    if (!line) return false;
    bytes_.erase(line->begin, line->end - line->begin);
    parse();
    return true;
}

}  // namespace obrisk::ini
