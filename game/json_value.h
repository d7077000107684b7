// JSON as another program wrote it (Heroic's settings and lists), read strictly: a text that is
// not JSON through and through is refused whole, and nesting and size have a bound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace obrisk::game {

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    std::string key;   // an object member's name
    std::string text;  // a string's, unescaped in UTF-8; a number as written
    bool boolean = false;
    std::vector<JsonValue> items;  // an array's elements or an object's members, in order

    // The member named `name` of an object, the last of that name as JavaScript keeps it; none
    // when absent or when this is not an object.
    const JsonValue* member(std::string_view name) const;
    // That member's string, when it is one.
    const std::string* string(std::string_view name) const;
};

// Files of settings nest a few levels; far deeper is not one of them, nor safe to recurse into.
inline constexpr int kMaxJsonDepth = 64;

// The one value of `text`, blanks around it allowed. Fails with the reason and no subject on a
// text that is not JSON or nests deeper than kMaxJsonDepth.
Result<JsonValue> ParseJson(std::string_view text);

}  // namespace obrisk::game
