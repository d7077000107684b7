// Lines of Wine's text registry (system.reg, user.reg), as far as a reader of string values
// needs them: "[Software\\GOG.com\\Games\\1441704824] 1700000000" opens a key, and
// "name"="text" is a string value in it. Names and strings are escaped as Wine writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obrisk::game {

// The key's path a section line opens, unescaped ("Software\GOG.com\Games\1441704824"); none for
// any other line.
std::optional<std::string> RegistrySectionOf(std::string_view line);

struct RegistryValue {
    std::string name;                 // unescaped; empty for the key's default value (@)
    std::optional<std::string> text;  // a plain string's, in UTF-8; none for any other type
    bool operator==(const RegistryValue&) const = default;
};

// The value a value line holds; none for any other line.
std::optional<RegistryValue> RegistryValueOf(std::string_view line);

// Wine's escapes undone from `text` up to the first unescaped `end`, in UTF-8: \\, \" and the
// like stand for the character, \a \b \e \f \n \r \t \v for the control ones, \x with one to
// four hex digits and \ with one to three octal ones for a UTF-16 code unit (pairs joined, a
// lone surrogate U+FFFD); other bytes are UTF-8 already. Gives the rest after `end`, or none
// when `end` never comes.
struct Unescaped {
    std::string text;
    std::string_view rest;
};
std::optional<Unescaped> UnescapeRegistryText(std::string_view text, char end);

}  // namespace obrisk::game
