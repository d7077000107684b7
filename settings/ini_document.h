// The settings file as its bytes, edited the way `git config` edits its file: a change touches
// the one line of its key, and every other byte (comments, unknown keys, lines that do not parse,
// bytes that are not UTF-8, a byte-order mark) stays as it was.
//
// Lines, groups and keys are read as QSettings (IniFormat) reads them, since the released version
// reads the same file: a line ends at CR, LF or CR LF, but a "\" carries it over a line end and
// quotes carry it over any number; a ";" outside quotes begins a comment; names take %XX and
// %UXXXX escapes. When several lines give a key, the one QSettings reads is the last of those in
// its own group ("[MapList]" for MapList/List1), else the last of those in [General] (a
// "MapList\List1" line).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace obrisk::ini {

class Document {
  public:
    explicit Document(std::string bytes = {});

    // The decoded value of the line of `key` in group `group` that QSettings reads, if any.
    std::optional<std::string> value(std::string_view group, std::string_view key) const;
    // Rewrites the value of that line when it lies in the group itself, else adds a line at the
    // end of the group's first block, or adds the group. What is added is never joined to a line
    // before it: a line left open at the end of the file is closed first, in a way that QSettings
    // reads the same.
    void set(std::string_view group, std::string_view key, std::string_view value);
    // Deletes every line that gives the key; true when there was one.
    bool remove(std::string_view group, std::string_view key);

    const std::string& bytes() const { return bytes_; }

  private:
    // One line as QSettings reads it, over as many lines of the file as it runs.
    struct Line {
        enum class Kind { Header, Key, Comment, Odd };
        Kind kind = Kind::Odd;
        std::size_t begin = 0;    // start of its first line in the file
        std::size_t text = 0;     // where QSettings begins to read it
        std::size_t content = 0;  // where it stops: a line end, a ";" or the end of the file
        std::size_t end = 0;      // past its last line's end, with a comment after it
        bool ended = false;       // whether it has a line end of its own
        bool open = false;        // quotes left open to the end of the file
        bool dangling = false;    // a "\" as the last byte of the file
        // A header's group, as "MapList/" ("" for [General]); a key's name with its group.
        std::string name;
        std::size_t groupSize = 0;   // the group's part of a key's name
        std::size_t valueBegin = 0;  // a key's value runs from here to `content`
    };
    void parse();
    std::size_t start() const;
    const Line* find(std::string_view group, std::string_view key) const;
    // Gives the last line of the file a line end of its own.
    void endLastLine(const std::string& eol);

    std::string bytes_;
    std::vector<Line> lines_;
};

}  // namespace obrisk::ini
