// Map titles as the game shows them, from maps written byte by byte and read back through the
// real reader: loose and inside a pak.
#include "game/bsp_title.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/pak_directory.h"
#include "support/game_fixture.h"

namespace obrisk::game {
namespace {

using test::bspBytes;
using test::bspWith;

struct TitleCase {
    const char* what;
    std::string bytes;
    std::string title;
};

std::vector<TitleCase> titleCases() {
    std::string cutShort = bspWith("The Edge");
    cutShort.pop_back();
    // The longest lump the engine takes, and one byte more.
    std::string longest = "{ \"message\" \"Big\" }";
    longest.resize(kMaxBspEntityText, ' ');
    return {
        {"a title with a line break and with \\n", bspWith("The Edge\\nby id\nSoftware"),
         "The Edge by id Software"},
        {"no message key", bspBytes("{ \"classname\" \"worldspawn\" }"), ""},
        {"a message in the second entity only",
         bspBytes("{ \"classname\" \"worldspawn\" } { \"message\" \"Not the world's\" }"), ""},
        {"a message key in capitals", bspBytes("{ \"Message\" \"Other\" }"), "Other"},
        {"coloured letters", bspWith("\xC4\xE5\xE1\xF4\xE8 Zone"), "Death Zone"},
        {"a backslash before another letter", bspWith("A\\\\B\\tC"), "A\\B\\C"},
        {"unquoted words and a comment",
         bspBytes("// compiled\n{ message Warehouse\n// the rest\n}"), "Warehouse"},
        {"a title longer than the game keeps", bspWith(std::string(200, 'x')),
         std::string(kMaxBspToken, 'x')},
        {"the longest entity lump", bspBytes(longest), "Big"},
        {"an entity lump longer than the game takes", bspBytes(longest + " "), ""},
        {"no closing brace", bspBytes("{ \"message\" \"Lost\""), ""},
        {"a closing brace for a value", bspBytes("{ \"message\" }"), ""},
        {"no opening brace", bspBytes("\"message\" \"Bare\" }"), ""},
        {"version 37", bspBytes("{ \"message\" \"Old\" }", 37), ""},
        {"not IBSP", bspBytes("{ \"message\" \"Other\" }", 38, "VBSP"), ""},
        {"an entity lump past the end", cutShort, ""},
        {"a file shorter than a header", bspBytes("").substr(0, 100), ""},
        {"an empty file", "", ""},
    };
}

TEST(GameBsp, ReadsTheTitleTheGameShows) {
    test::ScratchFolder folder;
    const auto files = makeNativeFileReader();
    for (const TitleCase& c : titleCases()) {
        SCOPED_TRACE(c.what);
        const std::string map = test::utf8(folder.put("maps/x.bsp", c.bytes));
        EXPECT_EQ(ReadBspTitle(*files, map), c.title);
    }
}

TEST(GameBsp, ReadsAMapInAPakFromItsEntryAlone) {
    test::ScratchFolder folder;
    const std::string edge = bspWith("The Edge");
    const std::string pak = test::pakHolding({{"pics/colormap.pcx", std::string(1000, 'p')},
                                              {"maps/q2dm1.bsp", edge},
                                              {"maps/cut.bsp", bspWith("Cut")},
                                              {"maps/next.bsp", bspWith("Next")}});
    const std::string path = test::utf8(folder.put("pak0.pak", pak));
    test::RecordingReader files;
    const PakReading reading = ReadPak(files, path);
    ASSERT_EQ(reading.entries.size(), 3u);
    ASSERT_EQ(reading.entries[0], (PakMapEntry{"q2dm1", 12 + 1000, edge.size()}));

    files.bytesAsked = 0;
    const PakMapEntry& q2dm1 = reading.entries[0];
    EXPECT_EQ(ReadBspTitle(files, path, q2dm1.offset, q2dm1.length), "The Edge");
    EXPECT_EQ(files.bytesAsked, edge.size());  // the header and the entity lump, nothing else

    // An entry one byte shorter than its entity lump: the next file's bytes are no part of it.
    const PakMapEntry& cut = reading.entries[1];
    EXPECT_EQ(ReadBspTitle(files, path, cut.offset, cut.length - 1), "");
    EXPECT_EQ(ReadBspTitle(files, path, cut.offset, cut.length), "Cut");
}

TEST(GameBsp, ReadsNothingFromWhatIsNotAFile) {
    test::ScratchFolder folder;
    const auto files = makeNativeFileReader();
    EXPECT_EQ(ReadBspTitle(*files, test::utf8(folder.folder("maps/x.bsp"))), "");
    EXPECT_EQ(ReadBspTitle(*files, test::utf8(folder.at("maps/gone.bsp"))), "");
}

// Every cut and many random changes of a real entity text end in a title the window can show,
// never a crash or a hang (the sanitizer build runs this too).
TEST(GameBsp, AnyTextGivesAPlainTitle) {
    const std::string good = bspWith("\xC4uel \\n at Dawn\\").substr(kBspHeaderSize) +
                             "// tail\n{ \"message\" " + std::string(300, 'w') + " }";
    std::vector<std::string> texts;
    for (std::size_t n = 0; n <= good.size(); ++n) texts.push_back(good.substr(0, n));
    std::mt19937 random(26);
    const std::string alphabet = std::string("{}\"/\\n \n\0\x80\xFFmessage", 18);
    for (int i = 0; i < 5000; ++i) {
        std::string text = good;
        for (int k = 0; k < 4; ++k) {
            text[random() % text.size()] = alphabet[random() % alphabet.size()];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const std::string title = BspTitleOf(text);
        ASSERT_LE(title.size(), kMaxBspToken) << text;
        for (const char c : title) ASSERT_TRUE(c >= ' ' && c < 0x7F) << text;
    }
}

// A text's start either tells the whole text's title or says it cannot: at every cut of every
// text here, words longer than the game keeps among them.
TEST(GameBsp, AStartGivesTheWholeTextsTitleOrNone) {
    const std::string good = bspWith("\xC4uel \\n at Dawn\\").substr(kBspHeaderSize);
    std::vector<std::string> texts{
        good,
        "{ \"message\" " + std::string(200, 'm') + " }",
        "{ \"message\" \"x\" }" + std::string(200, 'z') + " }",
        "{ \"message\" \"x\" " + std::string(200, '}') + " }",
        std::string(200, '{') + " \"message\" \"x\" }",
        std::string("{ \"message\" \"kept\" }") + '\0' + "{ \"message\" }"};
    std::mt19937 random(38);
    const std::string alphabet = std::string("{}\"/\\n \n\0\x80\xFFmessage", 18);
    for (int i = 0; i < 300; ++i) {
        std::string text = good;
        for (int k = 0; k < 3; ++k) text[random() % text.size()] = alphabet[random() % 18];
        texts.push_back(text);
    }
    int told = 0;
    for (const std::string& text : texts) {
        const std::string whole = BspTitleOf(text);
        for (std::size_t n = 0; n <= text.size(); ++n) {
            const std::optional<std::string> title = BspTitleFromStart(text.substr(0, n));
            if (!title) continue;
            ++told;
            ASSERT_EQ(*title, whole) << "the first " << n << " bytes of " << text;
        }
    }
    EXPECT_GT(told, 0);
}

TEST(GameBsp, ALongLumpIsReadAsFarAsItsFirstEntity) {
    test::ScratchFolder folder;
    std::string rest;
    while (rest.size() < 3 * kBspEntityStart) rest += "{ \"classname\" \"light\" }\n";
    const std::string shortFirst = test::bspBytes("{ \"message\" \"Short\" }\n" + rest);
    const std::string longFirst = test::bspBytes(
        "{ \"message\" \"Long\" \"x\" \"" + std::string(kBspEntityStart, 'x') + "\" }\n" + rest);
    const std::string path = test::utf8(folder.put("maps/a.bsp", shortFirst));
    const std::string other = test::utf8(folder.put("maps/b.bsp", longFirst));
    test::RecordingReader files;
    EXPECT_EQ(ReadBspTitle(files, path, 0, shortFirst.size()), "Short");
    EXPECT_EQ(files.bytesAsked, kBspHeaderSize + kBspEntityStart);
    files.bytesAsked = 0;
    EXPECT_EQ(ReadBspTitle(files, other, 0, longFirst.size()), "Long");
    EXPECT_EQ(files.bytesAsked, longFirst.size() + kBspEntityStart) << "its start, then all of it";
    files.bytesAsked = 0;
    EXPECT_EQ(ReadBspTitle(files, path), "Short") << "a length not known: the whole lump";
    EXPECT_EQ(files.bytesAsked, shortFirst.size());
}

}  // namespace
}  // namespace obrisk::game
