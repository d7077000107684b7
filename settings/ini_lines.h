// The lines of the settings file as QSettings reads them: where each begins and ends, what kind
// it is and the group a header names. The document that edits the file and the excerpt that
// reads a large one split it by these same rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace obrisk::ini {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}
// What QSettings skips before a line.
inline bool IsLeadingSpace(char c) {
    return c == ' ' || c == '\t' || IsLineEnd(c);
}

// ASCII letters alike in either case, as QSettings compares "General".
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// One line as QSettings reads it, over as many lines of the file as it runs; places in the bytes.
struct LogicalLine {
    enum class Kind { Header, Key, Comment, Odd };
    Kind kind = Kind::Odd;
    bool ended = false;        // whether it has a line end of its own
    bool open = false;         // quotes left open to the end of the bytes
    bool dangling = false;     // a "\" as the last byte
    std::size_t begin = 0;     // start of its first line
    std::size_t text = 0;      // where QSettings begins to read it
    std::size_t content = 0;   // where it stops: a line end, a ";" or the end of the bytes
    std::size_t end = 0;       // past its last line's end, with a comment after it
    std::size_t keyBegin = 0;  // a key's name as written, trimmed
    std::size_t keyEnd = 0;
    std::size_t valueBegin = 0;  // a key's value runs from here to `content`
};

// The line after the one that ends at `pos`, none when only what QSettings skips is left.
// `bytes` lies within a string (it is read up to a NUL past its end).
std::optional<LogicalLine> NextLine(std::string_view bytes, std::size_t pos);

// Where the line from `text` on stops: a line end or a ";" outside quotes, else the end; and
// whether it leaves quotes open or ends in a "\".
struct LineStop {
    std::size_t content = 0;
    bool open = false;
    bool dangling = false;
};
LineStop StopOf(std::string_view bytes, std::size_t text);

// The group a header line names, as "MapList/"; "" is [General].
std::string HeaderGroup(std::string_view bytes, const LogicalLine& header);

// From the end of a line, past the lines after it that hold no quote, "\" or "[": none of them
// runs on past its line end or is a header. Where the first line that may stops, or past the
// last whole line.
std::size_t SkipPlainLines(std::string_view bytes, std::size_t pos);

}  // namespace obrisk::ini
