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

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace obrisk::ini {

class Document {
  public:
    explicit Document(std::string bytes = {});
    // The lines of a file but those of the groups `leftOut` (named as "MapList/", "" for
    // [General]), which a large file's excerpt leaves out; for reading only.
    Document(std::string bytes, std::vector<std::string> leftOut);

    // Whether value() and entries() of `group` read what the whole file gives.
    bool holds(std::string_view group) const;

    // The decoded value of the line of `key` in group `group` that QSettings reads, if any.
    std::optional<std::string> value(std::string_view group, std::string_view key) const;
    // Each key that value() reads in `group`, with that value, in the order of its first line.
    std::vector<std::pair<std::string, std::string>> entries(std::string_view group) const;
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
    // Places are kept in 32 bits: a settings file is read only up to 16 MB, and a large one
    // is many lines, each of which costs memory the launcher touches at every start.
    using Offset = std::uint32_t;
    struct Line {
        enum class Kind : std::uint8_t { Header, Key, Comment, Odd };
        Kind kind = Kind::Odd;
        bool ended = false;     // whether it has a line end of its own
        bool open = false;      // quotes left open to the end of the file
        bool dangling = false;  // a "\" as the last byte of the file
        Offset begin = 0;       // start of its first line in the file
        Offset text = 0;        // where QSettings begins to read it
        Offset content = 0;     // where it stops: a line end, a ";" or the end of the file
        Offset end = 0;         // past its last line's end, with a comment after it
        Offset group = 0;       // its group, an index into groups_ (a header's own)
        Offset keyBegin = 0;    // a key's name as written, trimmed
        Offset keyEnd = 0;
        Offset valueBegin = 0;  // a key's value runs from here to `content`
    };
    // A run of lines under one header of a group, or before any header: [begin, end) in lines_.
    struct Block {
        Offset begin = 0;
        Offset end = 0;
    };
    // The lines of one group that give each key, by the key's decoded name, in file order.
    using KeysOfGroup = std::unordered_map<std::string, std::vector<std::size_t>>;

    void parse();
    std::size_t start() const;
    const Line* find(std::string_view group, std::string_view key) const;
    // Gives the last line of the file a line end of its own.
    void endLastLine(const std::string& eol);

    // The keys of a group, decoded the first time the group is asked for: a large file's other
    // groups are split into lines but never decoded.
    const KeysOfGroup& keysOf(std::size_t group) const;
    // Each line that gives the key, by the group it lies in (shortest group first).
    std::vector<std::pair<std::size_t, const std::vector<std::size_t>*>> linesOf(
        std::string_view group, std::string_view key) const;

    std::string bytes_;
    std::vector<Line> lines_;
    std::vector<std::string> groups_;         // their names, as "MapList/"; "" is [General]
    std::vector<std::vector<Block>> blocks_;  // by group, in file order
    mutable std::vector<std::optional<KeysOfGroup>> keys_;  // by group, once decoded
    std::vector<std::string> leftOut_;
};

}  // namespace obrisk::ini
