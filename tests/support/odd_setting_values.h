// Setting values that an INI writer easily gets wrong: every character the form escapes or
// quotes, control characters, leading and trailing spaces, non-ASCII, non-text forms, 64 KB.
#pragma once

#include <string>
#include <vector>

namespace obrisk::test {

inline std::vector<std::string> oddSettingValues() {
    return {
        "",
        " ",
        "  c:\\my games\\q2\\  ",
        "a=b",
        "x;y",
        "one, two",
        "#not a comment",
        "[Path]",
        "@Variant(\\0\\0\\0\\x7f)",
        "@",
        "\"quoted\" and 'single'",
        "c:\\\\double\\\\",
        "two\nlines\r\n",
        "Grüße, Ærø, 雷神之锤",
        "true",
        "%41%",
        ",",
        "@@",
        "\"",
        ";",
        "=",
        "#",
        "[",
        "\t",
        "a\tb\t",
        "\x01\x02\x1f",
        "\x01"
        "2f",
        "\x7f",
        "\a\b\f\v",
        "  lead",
        "trail  ",
        " both ",
        "é",
        "🎮 pad",
        "\xEF\xBB\xBF"
        "mark",
        "@String(x)",
        "@Invalid()",
        "@ByteArray(y)",
        std::string("nul\0"
                    "1z",
                    6),
        "back\\",
        std::string(64 * 1024, 'q'),
    };
}

}  // namespace obrisk::test
