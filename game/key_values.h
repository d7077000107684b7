// Valve's text key-values, as Steam writes its library list and app manifests:
// "key" "value" and "key" { ... }, quoted or bare words, // comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace obrisk::game {

struct KeyValue {
    std::string key;
    std::string value;               // a string's; empty for a block
    std::vector<KeyValue> children;  // a block's
    bool block = false;

    // The first child named `name` in any letter case, as Steam matches keys; none when absent.
    const KeyValue* child(std::string_view name) const;
    // That child's string, when it is one.
    const std::string* text(std::string_view name) const;
};

// Blocks nest no deeper in Steam's files than a few levels; far deeper is not one of them.
inline constexpr int kMaxKeyValueDepth = 32;

// The top-level pairs of `text`, "\\" and "\"" unescaped in quoted strings and any other
// backslash kept (a Windows path written unescaped stays whole); conditions ("[$WIN32]") are
// passed over. Fails with the reason and no subject on a text that is not well formed.
Result<std::vector<KeyValue>> ParseKeyValues(std::string_view text);

}  // namespace obrisk::game
