// A large settings file read for its small groups: whatever the excerpt holds reads as the whole
// file reads, however the bytes come in parts, and what it left out it says it does not hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ini_document.h"
#include "settings/ini_excerpt.h"
#include "settings/ini_lines.h"

namespace obrisk::ini {
namespace {

// Files with every way a line can run on or a header hide, each with the groups asked for.
struct Tricky {
    const char* what;
    std::string bytes;
};

// A block of another program's keys, larger than the excerpts below keep.
std::string otherKeys(const std::string& header, int count) {
    std::string block = header;
    for (int i = 1; i <= count; ++i) block += "key" + std::to_string(i) + "=another program\n";
    return block;
}

const std::vector<Tricky>& trickyFiles() {
    static const std::vector<Tricky> files = {
        {"a large group before the launcher's",
         otherKeys("[Other]\n", 40) + "[MapList]\nList1=a\n[Path]\npth=c:\\\\q\\\\\n"},
        {"a repeated group after a large other group",
         "[MapList]\nList1=a\n" + otherKeys("[Other]\n", 40) + "[MapList]\nList2=b\nList1=c\n"},
        {"a large group in two blocks",
         otherKeys("[Other]\n", 40) + "[Path]\npth=x\n" + otherKeys("[Other]\n", 3)},
        {"a large [General] before any header",
         otherKeys("", 40) + "MapList\\List3=g\n[MapList]\nList1=a\n"},
        {"[General] keys of a group, and a large group",
         "MapList\\List1=general\n[MapList]\nList2=own\n" + otherKeys("[Other]\n", 40)},
        {"quotes over lines hide headers", "[MapList]\nList1=\"a\n[Path]\npth=hidden\n\"\n" +
                                               otherKeys("[Other]\n", 40) + "[Path]\npth=x\n"},
        {"quotes hide a large group's header",
         "[Path]\npth=\"a\n" + otherKeys("[Other]\n", 40) + "\"\n[MapList]\nList1=b\n"},
        {"an escaped quote keeps them open over a large group's header",
         "[Path]\npth=\"a\\\"\n" + otherKeys("[Other]\n", 40) + "\"\n[MapList]\nList1=b\n"},
        {"a backslash carries a large group's header over",
         "[MapList]\nList1=b\n[Path]\npth=a\\\n" + otherKeys("[Other]\n", 40)},
        {"quotes left open to the end",
         otherKeys("[Other]\n", 40) + "[Path]\npth=\"a\n[MapList]\n"},
        {"a backslash carries a header over",
         "[Path]\npth=a\\\n[MapList]\nList1=b\n" + otherKeys("[Other]\n", 40)},
        {"a backslash before CR LF, and CR line ends",
         "[Path]\r\npth=a\\\r\n[MapList]\rList1=b\r" + otherKeys("[Other]\r", 40) + "[Path]\rx=1"},
        {"a quote in a comment opens nothing",
         otherKeys("[Other]\n", 40) + "; \"not a quote\n[Path]\npth=x\n;[MapList]\n"},
        {"a quote in a large group",
         "[Other]\nkey=\"quoted\nlines\" ; c\n" + otherKeys("", 40) + "[MapList]\nList1=a\n"},
        {"a header in a large group's value",
         otherKeys("[Other]\n", 20) + "v=[MapList]\n" + otherKeys("", 20) + "[Path]\npth=x\n"},
        {"leading space before headers",
         otherKeys("[Other]\n", 40) + "  \t\n\t [MapList]\n  List1=a\n \r\n [Path]\npth=x"},
        {"a byte-order mark and a large [General]",
         "\xEF\xBB\xBF" + otherKeys("", 40) + "[Path]\npth=x\n"},
        {"NUL bytes and bytes that are not UTF-8", otherKeys("[Other]\n", 40) +
                                                       std::string("[Path]\npth=a\0b\xE9\n", 14) +
                                                       "[MapList]\nList1=\xFF\n"},
        {"a group within the group, large",
         "[MapList]\nList1=a\n" + otherKeys("[MapList\\Sub]\n", 40) + "[Path]\npth=x\n"},
        {"an unclosed header", otherKeys("[Other]\n", 40) + "[Path\npth=x\n"},
        {"[General] and [%General]",
         otherKeys("[%General]\n", 40) + "[General]\npth=g\n[Path]\npth=x\n"},
        {"a small file", "[MapList]\nList1=a\n[Path]\npth=x\n"},
        {"an empty file", ""},
    };
    return files;
}

const std::vector<std::string> kGroups = {"",        "Path",        "MapList", "Other",
                                          "General", "MapList/Sub", "Map"};

Document excerptOf(const std::string& bytes, std::size_t part, std::size_t largeBlock) {
    Excerpt excerpt(largeBlock);
    for (std::size_t at = 0; at < bytes.size(); at += part)
        excerpt.add(std::string_view(bytes).substr(at, part));
    return std::move(excerpt).finish();
}

TEST(IniExcerpt, WhatItHoldsReadsAsTheWholeFile) {
    for (const Tricky& file : trickyFiles()) {
        const Document whole(file.bytes);
        for (const std::size_t part : {1, 2, 3, 5, 64, 1000, 1 << 20}) {
            const Document excerpt = excerptOf(file.bytes, part, 200);
            for (const std::string& group : kGroups) {
                if (!excerpt.holds(group)) continue;
                EXPECT_EQ(excerpt.entries(group), whole.entries(group))
                    << file.what << ", parts of " << part << ", group [" << group << "]";
                for (const char* key : {"pth", "List1", "List2", "List3", "x", "key1"})
                    EXPECT_EQ(excerpt.value(group, key), whole.value(group, key))
                        << file.what << ", parts of " << part << ", " << group << "/" << key;
            }
        }
    }
}

TEST(IniExcerpt, LeavesOutOnlyTheLargeGroupsAndSaysSo) {
    struct Case {
        std::string bytes;
        std::vector<std::string> held, notHeld;
    };
    const Case cases[] = {
        // All keys of the file are [General]'s entries.
        {otherKeys("[Other]\n", 40) + "[MapList]\nList1=a\n[Path]\npth=x\n",
         {"MapList", "Path"},
         {"Other", ""}},
        // A group with a large block is left out whole, its small blocks too.
        {"[Other]\nk=1\n[Path]\npth=x\n" + otherKeys("[Other]\n", 40), {"Path"}, {"Other"}},
        // [General]'s keys may belong to any group.
        {otherKeys("", 40) + "[Path]\npth=x\n", {}, {"", "Path", "MapList"}},
        // A group's entries take those of the groups within it.
        {"[Path]\npth=x\n" + otherKeys("[MapList\\Sub]\n", 40),
         {"Path"},
         {"MapList", "MapList/Sub"}},
        {"[MapList]\nList1=a\n[Path]\npth=x\n", {"", "MapList", "Path", "Other"}, {}},
    };
    for (const Case& c : cases) {
        const Document excerpt = excerptOf(c.bytes, 7, 200);
        for (const std::string& group : c.held) EXPECT_TRUE(excerpt.holds(group)) << group;
        for (const std::string& group : c.notHeld) EXPECT_FALSE(excerpt.holds(group)) << group;
        EXPECT_TRUE(Document(c.bytes).holds("Other"));
    }
}

TEST(IniExcerpt, KeepsOnlyTheSmallGroupsBytes) {
    const std::string file = otherKeys("[Other]\n", 60000) + "[Path]\npth=x\n";
    const Document excerpt = excerptOf(file, 65536, Excerpt::kLargeBlock);
    EXPECT_EQ(excerpt.bytes(), "[Path]\npth=x\n");
    EXPECT_EQ(excerpt.value("Path", "pth"), "x");
}

// Plain lines are passed over a block of bytes at a time: a quote, backslash or bracket stops
// them wherever it falls against the blocks, from wherever the look starts.
TEST(IniLines, SkipPlainLinesStopsAtEveryOpeningAroundTheBlocks) {
    std::string plain;
    while (plain.size() < 300) plain += "key=value\n";
    for (const char opening : {'"', '\\', '['}) {
        for (std::size_t from : {0, 1, 7, 63, 64, 65}) {
            for (std::size_t at = from; at < 200; ++at) {
                std::string b = plain.substr(0, 200);
                b[at] = opening;
                const std::size_t lastEnd = b.substr(from, at - from).find_last_of('\n');
                const std::size_t expected =
                    lastEnd == std::string::npos ? from : from + lastEnd + 1;
                ASSERT_EQ(SkipPlainLines(b, from), expected)
                    << "'" << opening << "' at " << at << " from " << from;
            }
        }
    }
    for (std::size_t size = 0; size < 200; ++size) {
        const std::string b = plain.substr(0, size);
        const std::size_t lastEnd = b.find_last_of('\n');
        ASSERT_EQ(SkipPlainLines(b, 0), lastEnd == std::string::npos ? 0 : lastEnd + 1) << size;
    }
}

}  // namespace
}  // namespace obrisk::ini
