// The YAML that Lutris and Bottles write and the JSON that Heroic writes, as their readers take
// them: what is read, what is passed over, and what refuses a file.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/bottles_prefixes.h"
#include "game/json_value.h"
#include "game/lutris_prefixes.h"

namespace obrisk::game {
namespace {

TEST(YamlSubsetTest, ReadsTheGamesPrefixAndWineVersionAsLutrisWritesThem) {
    const struct {
        const char* what;
        const char* yml;
        std::optional<std::string> prefix, version;
    } cases[] = {
        {"plain, among other keys",
         "game:\n  exe: /g/q2/drive_c/Quake2/quake2.exe\n  prefix: /g/q2\n"
         "game_slug: quake-ii\nname: Quake II\nrunner: wine\nsystem: {}\n"
         "wine:\n  dxvk: false\n  version: lutris-GE-Proton8-26-x86_64\nyear: 1997\n",
         "/g/q2", "lutris-GE-Proton8-26-x86_64"},
        {"quoted and commented",
         "# written by hand\ngame:   # the game\n    prefix: '/g/it''s here'  # quoted\n"
         "\n    args: \"+set x 1\"\nwine:\n  version: \"wine-ge-8\" # runner\n",
         "/g/it's here", "wine-ge-8"},
        {"double-quoted escapes, \\x a code point",
         "game:\n  prefix: \"/g/Caf\\xE9 \\u2603\\t\\\"q\\\"\"\n",
         "/g/Caf\xC3\xA9 \xE2\x98\x83\t\"q\"", std::nullopt},
        {"wrapped over lines as PyYAML wraps a long value",
         "game:\n  prefix: /g/a long\n    path  name\n\n    on three\nwine:\n  version: \"v\\\n"
         "    1 \\\n    2\n    3\"\n",
         "/g/a long path  name\non three", "v1 2 3"},
        {"CRLF line ends", "game:\r\n  prefix: /g/q2\r\n", "/g/q2", std::nullopt},
        {"the keys under another top-level key only",
         "system:\n  game:\n    prefix: /g/nested\nwine: {version: v}\n", std::nullopt,
         std::nullopt},
        {"no prefix, the version a null", "game:\n  exe: q.exe\nwine:\n  version: ~\n",
         std::nullopt, std::nullopt},
        {"a relative prefix and a version that is a path",
         "game:\n  prefix: Games/q2\nwine:\n  version: ../../bin\n", std::nullopt, std::nullopt},
        {"the last of a repeated key", "game:\n  prefix: /first\n  prefix: /last\n", "/last",
         std::nullopt},
        {"a sequence and a block scalar passed over with what lies under them",
         "game:\n  args:\n  - -a\n  - prefix: /in/list\n  notes: |\n    prefix: /in/notes\n"
         "  prefix: /g/q2\n",
         "/g/q2", std::nullopt},
        {"an unclosed quote", "game:\n  prefix: \"/g/q2\nwine:\n  version: v\n", std::nullopt, "v"},
        {"a tab for indentation", "game:\n\tprefix: /g/q2\n", std::nullopt, std::nullopt},
        {"a value that goes on under itself as a mapping", "game:\n  prefix: /g/q2\n    other: x\n",
         std::nullopt, std::nullopt},
        {"a bad escape", "game:\n  prefix: \"/g/\\q\"\n", std::nullopt, std::nullopt},
        {"nothing YAML at all",
         "\x7f"
         "ELF\x02\x01\x01\n{[\n",
         std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LutrisGameOf(c.yml), (LutrisGame{c.prefix, c.version})) << c.what;
    }
}

TEST(YamlSubsetTest, ReadsTheRunnerOfABottle) {
    EXPECT_EQ(BottleRunnerOf("Arch: win64\nName: Games\nParameters:\n  dxvk: true\n"
                             "Path: Games\nRunner: soda-9.0-1\nVersioning: false\n"),
              "soda-9.0-1");
    EXPECT_EQ(BottleRunnerOf("Parameters:\n  Runner: soda-9.0-1\n"), std::nullopt);
    EXPECT_EQ(BottleRunnerOf("Runner: ''\n"), std::nullopt);
}

TEST(JsonValueTest, ReadsStrictJsonAndRefusesTheRest) {
    const struct {
        const char* what;
        std::string json;
        std::optional<std::string> name;  // member "n" of the top object; none: refused
    } cases[] = {
        {"every escape", R"({"n": "\" \\ \/ \b \f \n \r \t \u00e9 \u2603 \ud83d\ude00"})",
         "\" \\ / \b \f \n \r \t \xC3\xA9 \xE2\x98\x83 \xF0\x9F\x98\x80"},
        {"every kind of value, the last of a repeated name",
         " {\"n\": \"first\", \"a\": [1, -0.5e+3, 0, true, false, null, {}, []], "
         "\"n\": \"last\"}\n",
         "last"},
        {"a number with a leading zero", R"({"n": "x", "a": 01})", std::nullopt},
        {"a trailing comma", R"({"n": "x",})", std::nullopt},
        {"a lone high surrogate", R"({"n": "\ud83d"})", std::nullopt},
        {"a lone low surrogate", R"({"n": "\ude00x"})", std::nullopt},
        {"a raw line break in a string", "{\"n\": \"a\nb\"}", std::nullopt},
        {"an escape JSON has not", R"({"n": "\x41"})", std::nullopt},
        {"single quotes", "{'n': 'x'}", std::nullopt},
        {"a comment", "{\"n\": \"x\" // mine\n}", std::nullopt},
        {"more after the value", R"({"n": "x"} {})", std::nullopt},
        {"cut short", R"({"n": "x", "a": [1, 2)", std::nullopt},
        {"nested deeper than the bound",
         "{\"n\": \"x\", \"a\": " + std::string(kMaxJsonDepth, '[') +
             std::string(kMaxJsonDepth, ']') + "}",
         std::nullopt},
    };
    for (const auto& c : cases) {
        const Result<JsonValue> parsed = ParseJson(c.json);
        ASSERT_EQ(parsed.ok(), c.name.has_value()) << c.what;
        if (!parsed.ok()) continue;
        const std::string* name = parsed.value().string("n");
        ASSERT_NE(name, nullptr) << c.what;
        EXPECT_EQ(*name, *c.name) << c.what;
    }
    // As deep as the bound allows is still read.
    EXPECT_TRUE(ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')).ok());
}

}  // namespace
}  // namespace obrisk::game
