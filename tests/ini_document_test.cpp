// Edits of the settings file's bytes: one line changes, every other byte stays.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/ini_document.h"

namespace obrisk::ini {
namespace {

struct Edit {
    const char* what;
    std::string before;
    // Set when `value` is given, else remove.
    std::string group, key;
    std::optional<std::string> value;
    std::string after;
};

TEST(IniDocument, AnEditChangesOnlyTheLineOfItsKey) {
    const Edit edits[] = {
        {"comments and blank lines", "; my maps\n[MapList]\n# note\nList1=a\n\nOther=x\n",
         "MapList", "List1", "b", "; my maps\n[MapList]\n# note\nList1=b\n\nOther=x\n"},
        {"a line that does not parse", "[MapList]\nthis is not a setting\nList1=a\n\n[Path]\n",
         "MapList", "List2", "c", "[MapList]\nthis is not a setting\nList1=a\nList2=c\n\n[Path]\n"},
        {"duplicate keys: the last is edited, as QSettings reads it",
         "[MapList]\nList1=first\nList1=second\n", "MapList", "List1", "new",
         "[MapList]\nList1=first\nList1=new\n"},
        {"a missing group is added", "[Path]\npth=x\n", "MapList", "List1", "v",
         "[Path]\npth=x\n\n[MapList]\nList1=v\n"},
        {"an empty file", "", "Path", "pth", "c:\\q\\", "[Path]\npth=c:\\\\q\\\\\n"},
        {"an unclosed header", "[MapList\nList1=a\n", "MapList", "List2", "b",
         "[MapList\nList1=a\nList2=b\n"},
        {"a byte-order mark", "\xEF\xBB\xBF[Path]\npth=x\n", "Path", "pth", "y",
         "\xEF\xBB\xBF[Path]\npth=y\n"},
        {"only a byte-order mark", "\xEF\xBB\xBF", "Path", "pth", "y",
         "\xEF\xBB\xBF[Path]\npth=y\n"},
        {"bytes that are not UTF-8", "[MapList]\nList3=caf\xE9\nList4=\xFF\xFE\n", "MapList",
         "List1", "new", "[MapList]\nList3=caf\xE9\nList4=\xFF\xFE\nList1=new\n"},
        {"CRLF line ends", "[Path]\r\npth=x\r\n", "Path", "pth", "y", "[Path]\r\npth=y\r\n"},
        {"no newline at the end", "[Path]\npth=x", "Path", "other", "v",
         "[Path]\npth=x\nother=v\n"},
        {"unknown keys and groups", "[Future]\nshiny=1\n[MapList]\nList9=z\n", "MapList", "List9",
         "zz", "[Future]\nshiny=1\n[MapList]\nList9=zz\n"},
        {"the key's spelling stays", "[Path]\n  pth = x\n", "Path", "pth", "y",
         "[Path]\n  pth =y\n"},
        {"a group in two blocks", "[MapList]\nList1=a\n[Path]\npth=x\n[MapList]\nList2=b\n",
         "MapList", "List2", "B", "[MapList]\nList1=a\n[Path]\npth=x\n[MapList]\nList2=B\n"},
        {"remove keeps the rest", "[MapList]\n; keep\nList1=a\nList2=b\n", "MapList", "List1",
         std::nullopt, "[MapList]\n; keep\nList2=b\n"},
        {"remove of an absent key", "[MapList]\nList2=b", "MapList", "List1", std::nullopt,
         "[MapList]\nList2=b"},
        {"remove takes every line of the key", "[MapList]\nList1=a\nList2=b\nList1=c ; x\n",
         "MapList", "List1", std::nullopt, "[MapList]\nList2=b\n"},
        {"a value continued over a line end is one value", "[MapList]\nList1=a\\\nb\nList2=c\n",
         "MapList", "List1", "x", "[MapList]\nList1=x\nList2=c\n"},
        {"a value quoted over lines is one value", "[MapList]\nList1=\"a\nb\" ; c\nList2=c\n",
         "MapList", "List1", "x", "[MapList]\nList1=x ; c\nList2=c\n"},
        {"after a continued line at the end, a line end first", "[MapList]\nList1=a\\\n", "MapList",
         "List3", "new3", "[MapList]\nList1=a\\\n\nList3=new3\n"},
        {"after a backslash as the last byte, two", "[MapList]\nList1=a\\", "MapList", "List3",
         "new3", "[MapList]\nList1=a\\\n\nList3=new3\n"},
        {"quotes left open are closed at the end", "[MapList]\nList1=\"a\n", "MapList", "List3",
         "new3", "[MapList]\nList1=\"a\n\"\nList3=new3\n"},
        {"a header left open is closed at the end", "[Path]\npth=x\n[Map\"List", "MapList", "List3",
         "new3", "[Path]\npth=x\n[Map\"List]\"\n\n[MapList]\nList3=new3\n"},
        {"a comment at the end gets a line end", "[MapList]\nList1=a ;c", "MapList", "List3",
         "new3", "[MapList]\nList1=a ;c\nList3=new3\n"},
        {"CR line ends stay", "[Path]\rpth=x\r", "Path", "other", "v", "[Path]\rpth=x\rother=v\r"},
        {"escaped names are the same names", "[Map%4cist]\nList%31=a\n", "MapList", "List1", "b",
         "[Map%4cist]\nList%31=b\n"},
        {"a key in [General] gets a line in its group", "MapList\\List1=a\n[MapList]\nList2=b\n",
         "MapList", "List1", "c", "MapList\\List1=a\n[MapList]\nList2=b\nList1=c\n"},
        {"a group named General", "", "General", "x", "v", "[%General]\nx=v\n"},
    };
    for (const Edit& e : edits) {
        Document doc(e.before);
        if (e.value) {
            doc.set(e.group, e.key, *e.value);
            EXPECT_EQ(doc.value(e.group, e.key), e.value) << e.what;
        } else {
            doc.remove(e.group, e.key);
            EXPECT_EQ(doc.value(e.group, e.key), std::nullopt) << e.what;
        }
        EXPECT_EQ(doc.bytes(), e.after) << e.what;
    }
}

TEST(IniDocument, ReadsAsQSettingsReadsTheFile) {
    const Document doc(
        "\xEF\xBB\xBF[MapList]\n"
        "List1=first\nList1=second\n"
        "List2 = spaced  \n"
        "List3=caf\xE9\n"
        "List4=\"quoted ; kept\" ; a comment\n"
        "List5=a, b\n"
        "List6=@@at\n"
        "List7=@Invalid()\n"
        "List8=\\x41\\102\\tC\n"
        "[Path]\npth=c:\\\\q\\\\\n");
    EXPECT_EQ(doc.value("MapList", "List1"), "second");
    EXPECT_EQ(doc.value("MapList", "List2"), "spaced");
    EXPECT_EQ(doc.value("MapList", "List3"), "caf\xE9");
    EXPECT_EQ(doc.value("MapList", "List4"), "quoted ; kept");
    EXPECT_EQ(doc.value("MapList", "List5"), "");  // a list has no text
    EXPECT_EQ(doc.value("MapList", "List6"), "@at");
    EXPECT_EQ(doc.value("MapList", "List7"), std::nullopt);
    EXPECT_EQ(doc.value("MapList", "List8"), "AB\tC");
    EXPECT_EQ(doc.value("MapList", "List9"), std::nullopt);
    EXPECT_EQ(doc.value("Path", "pth"), "c:\\q\\");
    EXPECT_EQ(doc.value("path", "pth"), std::nullopt);  // names are case-sensitive
}

}  // namespace
}  // namespace obrisk::ini
