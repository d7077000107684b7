// The part of YAML that Lutris and Bottles write their settings in, as far as a reader of a few
// scalars needs it: block mappings by indentation, plain, 'single-' and "double-quoted" scalars
// (folded over lines as PyYAML wraps long ones), and # comments. Anything else (sequences, flow
// collections, block scalars, anchors, tags) is passed over with what is indented under it,
// never a failure of the whole file.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace obrisk::game {

struct YamlEntry {
    std::string key;
    std::optional<std::string> scalar;  // a scalar's value; none for a mapping or a null
    std::vector<YamlEntry> children;    // a mapping's

    // The last entry named `name`, the one PyYAML keeps of a repeated key; none when absent.
    const YamlEntry* child(std::string_view name) const;
    // That entry's scalar, when it is one.
    const std::string* text(std::string_view name) const;
};

// The last of `entries` named `name`; none when absent.
const YamlEntry* LastNamed(const std::vector<YamlEntry>& entries, std::string_view name);

// Mappings nest no deeper in these files than a few levels; far deeper is passed over.
inline constexpr int kMaxYamlDepth = 32;

// The top-level entries of `text` that this subset reads.
std::vector<YamlEntry> ParseYamlSubset(std::string_view text);

// The scalar at `path` of top-level keys and keys under them; none where any step is missing or
// is not what the path needs.
std::optional<std::string> YamlScalarAt(const std::vector<YamlEntry>& top,
                                        std::initializer_list<std::string_view> path);

}  // namespace obrisk::game
