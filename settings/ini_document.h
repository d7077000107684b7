// The settings file as its bytes, edited the way `git config` edits its file: a change touches
// the one line of its key, and every other byte (comments, unknown keys, lines that do not parse,
// bytes that are not UTF-8, a byte-order mark) stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace obrisk::ini {

class Document {
  public:
    explicit Document(std::string bytes = {});

    // The decoded value of the first line of `key` in group `group`, if there is one.
    std::optional<std::string> value(std::string_view group, std::string_view key) const;
    // Rewrites the first line of the key, adds it at the end of its group, or adds the group.
    void set(std::string_view group, std::string_view key, std::string_view value);
    // Deletes the first line of the key; true when there was one.
    bool remove(std::string_view group, std::string_view key);

    const std::string& bytes() const { return bytes_; }

  private:
    struct Line {
        std::size_t begin = 0;    // first byte
        std::size_t content = 0;  // end of the text, before "\r\n" or "\n"
        std::size_t end = 0;      // past the line's terminator
        std::string group;        // the group the line lies in (or opens, for a header)
        bool header = false;
        std::string key;  // for a key line: its name as written, trimmed
        std::size_t valueBegin = 0;
        std::size_t valueEnd = 0;
    };
    void parse();
    const Line* find(std::string_view group, std::string_view key) const;

    std::string bytes_;
    std::vector<Line> lines_;
};

}  // namespace obrisk::ini
