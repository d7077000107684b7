// The store's INI form against QSettings itself, both ways, over a table of odd values: what the
// store writes QSettings reads, what QSettings writes the store reads, and the bytes agree. Over a
// table of hand-edited files: the store reads what QSettings reads, and after a write by the store
// QSettings still reads every other key as before.
#include <gtest/gtest.h>

#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/ini_codec.h"
#include "settings/ini_file_store.h"
#include "support/odd_setting_values.h"
#include "support/temp_dir.h"

namespace obrisk {
namespace {

QString qt(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

using Reading = QMap<QString, QVariant>;

// Every key QSettings reads from these bytes, once it has parsed every group, as it does before
// it writes. (A lookup of one key parses only the group it names, so it misses a
// "MapList\List1" line in [General] when [MapList] exists, and all of [MapList] when a
// [MapList\X] sorts between the group and the key.)
Reading qsettingsReads(const test::TempDir& tmp, const std::string& bytes) {
    // A new name each time: QSettings keeps what it parsed of a file while its size and time
    // stay the same.
    static int n = 0;
    const auto file = tmp.path() / ("qsettings" + std::to_string(++n) + ".conf");
    test::writeFile(file, bytes);
    QSettings q(qt(file.string()), QSettings::IniFormat);
    Reading read;
    for (const QString& key : q.allKeys()) {
        // A name like "/e" (from "[]") cannot be asked for: QSettings would look up "e".
        const bool askable = !key.startsWith('/') && !key.endsWith('/') && !key.contains("//");
        read[key] = askable ? q.value(key) : QVariant();
    }
    return read;
}

std::string asText(const QVariant& v) {
    return v.isValid() ? v.toString().toStdString() : "<absent>";
}

// The store's reading of each key against QSettings', as text QSettings holds it.
void expectTheStoreToRead(const std::filesystem::path& file, const Reading& qsettings,
                          const std::vector<std::string>& keys) {
    const IniFileStore store(file);
    for (const std::string& key : keys) {
        const std::size_t slash = key.rfind('/');
        const std::string group = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string name = key.substr(slash == std::string::npos ? 0 : slash + 1);
        const std::string ours = store.ReadSetting(kAppName, group, name, "<absent>");
        EXPECT_EQ(qt(ours).toStdString(), asText(qsettings.value(qt(key)))) << key;
    }
}

// Files as people edit them by hand, each with what QSettings reads from it for a key or two, so
// that a comparison in which neither side reads anything cannot pass.
struct HandEdited {
    const char* what;
    std::string file;
    std::vector<std::pair<std::string, std::optional<std::string>>> reads;
};

const std::vector<HandEdited>& handEditedFiles() {
    static const std::vector<HandEdited> files = {
        {"a value ending in a backslash joins the next line",
         "[MapList]\nList1=a\\\nList2=b\nList4=c\n",
         {{"MapList/List1", "aList2=b"}, {"MapList/List2", std::nullopt}}},
        {"a value ending in a backslash before the end of the file",
         "[MapList]\nList1=a\\\n",
         {{"MapList/List1", "a"}}},
        {"a backslash as the last byte", "[Path]\npth=c:\\\\q2\\", {{"Path/pth", "c:\\q2"}}},
        {"quotes left open read on to the end of the file",
         "[MapList]\nList1=\"open\nList2=b\n[Path]\npth=x\n",
         {{"MapList/List1", "open\nList2=b\n[Path]\npth=x\n"}, {"Path/pth", std::nullopt}}},
        {"quotes over two lines",
         "[MapList]\nList1=\"two\nlines\"\nList2=b\n",
         {{"MapList/List1", "two\nlines"}, {"MapList/List2", "b"}}},
        {"CR line ends",
         "[Path]\rpth=c:\\\\q2\\\\\r[MapList]\rList1=a\rList2=b\r",
         {{"Path/pth", "c:\\q2\\"}, {"MapList/List2", "b"}}},
        {"CR, LF and CR LF mixed",
         "[Path]\r\npth=x\n[MapList]\rList1=a\r\nList2=b\n\rList3=c\r",
         {{"MapList/List1", "a"}, {"MapList/List3", "c"}}},
        {"a backslash before CR LF joins the next line",
         "[MapList]\r\nList1=a\\\r\nList2=b\r\n",
         {{"MapList/List1", "aList2=b"}}},
        {"escapes in names",
         "[Map%4cist]\nList%31=a\nList%U0032=b\n[%50ath]\npth=x\n",
         {{"MapList/List1", "a"}, {"MapList/List2", "b"}, {"Path/pth", "x"}}},
        {"spaces around =", "[MapList]\n  List1  =  a b  \n", {{"MapList/List1", "a b"}}},
        {"a comment after a value",
         "[MapList]\nList1=a ; note\nList2=\"b ; kept\" ; note\n",
         {{"MapList/List1", "a"}, {"MapList/List2", "b ; kept"}}},
        // "#" begins no comment: the key is "# List1".
        {"; and # lines",
         "; top\n[MapList]\n# List1=hash\n;List2=semi\nList3=c\n",
         {{"MapList/# List1", "hash"}, {"MapList/List2", std::nullopt}}},
        {"an empty value, a line of only =, a line without =",
         "[MapList]\nList1=\n=\nList2\n",
         {{"MapList/List1", ""}, {"MapList/List2", std::nullopt}}},
        {"a group in spaces, and one left unclosed",
         "[ MapList ]\nList1=a\n[Path\npth=x\n",
         {{"MapList/List1", "a"}, {"Path/pth", "x"}}},
        {"keys before any group are in General",
         "pth=root\nList1=root\n[Path]\npth=x\n",
         {{"pth", "root"}, {"Path/pth", "x"}, {"MapList/List1", std::nullopt}}},
        {"a group in two blocks",
         "[MapList]\nList1=a\n[Path]\npth=x\n[MapList]\nList2=b\nList1=again\n",
         {{"MapList/List1", "again"}, {"MapList/List2", "b"}}},
        {"the same key twice: the last counts",
         "[MapList]\nList1=first\nList1=second\n",
         {{"MapList/List1", "second"}}},
        {"a byte-order mark", "\xEF\xBB\xBF[MapList]\nList1=a\n", {{"MapList/List1", "a"}}},
        {"tabs before keys and a header",
         "[MapList]\n\tList1=a\n\t[Path]\n\tpth=x\n",
         {{"MapList/List1", "a"}, {"Path/pth", "x"}}},
        // QSettings skips only spaces, tabs and line ends before a line.
        {"a form feed before a header makes it none",
         "[Path]\npth=x\n\f[MapList]\nList1=a\n",
         {{"Path/List1", "a"}, {"MapList/List1", std::nullopt}}},
        {"escaped quotes",
         "[MapList]\nList1=say \\\"hi\\\"\nList2=\"a\\\"b\"\n",
         {{"MapList/List1", "say \"hi\""}, {"MapList/List2", "a\"b"}}},
        {"quoted text with text after it",
         "[MapList]\nList1=\"a\" b\nList2=x\"y\"z\n",
         {{"MapList/List1", "ab"}, {"MapList/List2", "xyz"}}},
        {"a quote in a header reads on to the end of the file",
         "[Path]\npth=x\n[Map\"List]\nList1=a\n",
         {{"Path/pth", "x"}, {"MapList/List1", std::nullopt}}},
        {"a comment ending in a backslash joins nothing",
         "[MapList]\nList1=a ;c\\\nList2=b\n;\\\nList3=c\n",
         {{"MapList/List2", "b"}, {"MapList/List3", "c"}}},
        {"a comment after a value at the end of the file",
         "[MapList]\nList1=a ;c",
         {{"MapList/List1", "a"}}},
        {"[General] and [%General]",
         "[General]\npth=g\n[%General]\npth=pg\n",
         {{"pth", "g"}, {"General/pth", "pg"}}},
        // A "MapList\List1" line in [General] counts only where [MapList] has no List1.
        {"a key in [General] and in its own group",
         "[General]\nMapList\\List1=general\nMapList\\List3=general\n[MapList]\nList1=own\n",
         {{"MapList/List1", "own"}, {"MapList/List3", "general"}}},
        // QSettings drops an unfinished UTF-8 sequence at the end of a value ("caf\xE9" reads as
        // "caf"), where the store passes the bytes on as they are; within a value both read
        // U+FFFD.
        {"bytes that are not UTF-8, and a line that does not parse",
         "[MapList]\nList1=caf\xE9 au lait\nnot a setting\nList2=b\n",
         {{"MapList/List1", "caf\uFFFD au lait"}, {"MapList/List2", "b"}}},
        // A backslash before a byte that is not UTF-8 is no escape: both drop the two.
        {"an escape of a byte that is not UTF-8", "[Path]\npth=a\\\xA9" "b\n",
         {{"Path/pth", "ab"}}},
        {"= in quotes is part of the key",
         "[MapList]\n\"List1=x\"=a\nList2=b=c\n",
         {{"MapList/\"List1=x\"", "a"}, {"MapList/List2", "b=c"}}},
        {"a header with text after it", "[MapList] junk ; c\nList1=a\n", {{"MapList/List1", "a"}}},
        {"blank lines only", "\n\n  \n", {{"MapList/List1", std::nullopt}}},
        // Read one by one, QSettings finds no key of [MapList] here (see qsettingsReads).
        {"a group within the group",
         "[MapList]\nList1=a\n[MapList\\Extra]\nx=1\n",
         {{"MapList/List1", "a"}, {"MapList/Extra/x", "1"}}},
    };
    return files;
}

// Path/pth, MapList/List1 to List35, and what the case names.
std::vector<std::string> keysOf(const HandEdited& edited) {
    std::vector<std::string> keys = {"Path/pth"};
    for (int i = 1; i <= 35; ++i) keys.push_back("MapList/List" + std::to_string(i));
    for (const auto& read : edited.reads) {
        if (std::find(keys.begin(), keys.end(), read.first) == keys.end())
            keys.push_back(read.first);
    }
    return keys;
}

// Each odd value, in the order of oddSettingValues, with the text the store writes after
// "List1=", worked out by hand from QSettings' rules, so that a fault of the encoder shows.
const std::vector<std::pair<std::string, std::string>>& writtenForms() {
    static const std::vector<std::pair<std::string, std::string>> forms = {
        {"", ""},
        {" ", "\" \""},
        {"  c:\\my games\\q2\\  ", R"("  c:\\my games\\q2\\  ")"},
        {"a=b", "\"a=b\""},
        {"x;y", "\"x;y\""},
        {"one, two", "\"one, two\""},
        {"#not a comment", "#not a comment"},
        {"[Path]", "[Path]"},
        {"@Variant(\\0\\0\\0\\x7f)", R"(@@Variant(\\0\\0\\0\\x7f))"},
        {"@", "@@"},
        {"\"quoted\" and 'single'", R"(\"quoted\" and 'single')"},
        {"c:\\\\double\\\\", R"(c:\\\\double\\\\)"},
        {"two\nlines\r\n", R"(two\nlines\r\n)"},
        {"Grüße, Ærø, 雷神之锤", "\"Grüße, Ærø, 雷神之锤\""},
        {"true", "true"},
        {"%41%", "%41%"},
        {",", "\",\""},
        {"@@", "@@@"},
        {"\"", R"(\")"},
        {";", "\";\""},
        {"=", "\"=\""},
        {"#", "#"},
        {"[", "["},
        {"\t", R"(\t)"},
        {"a\tb\t", R"(a\tb\t)"},
        // A hex digit after \x is escaped too, or it would be read into the escape.
        {"\x01\x02\x1f", R"(\x1\x2\x1f)"},
        {"\x01"
         "2f",
         R"(\x1\x32\x66)"},
        {"\x7f", "\x7f"},
        {"\a\b\f\v", R"(\a\b\f\v)"},
        {"  lead", "\"  lead\""},
        {"trail  ", "\"trail  \""},
        {" both ", "\" both \""},
        {"é", "é"},
        {"🎮 pad", "🎮 pad"},
        {"\xEF\xBB\xBF"
         "mark",
         R"(\xfeffmark)"},
        {"@String(x)", "@@String(x)"},
        {"@Invalid()", "@@Invalid()"},
        {"@ByteArray(y)", "@@ByteArray(y)"},
        {std::string("nul\0"
                     "1z",
                     6),
         R"(@String(nul\0\x31z))"},
        {"back\\", R"(back\\)"},
        {std::string(64 * 1024, 'q'), std::string(64 * 1024, 'q')},
    };
    return forms;
}

TEST(IniFormat, EveryOddValueHasItsWrittenForm) {
    const std::vector<std::string> odd = test::oddSettingValues();
    ASSERT_EQ(writtenForms().size(), odd.size());
    for (std::size_t i = 0; i < odd.size(); ++i)
        EXPECT_EQ(writtenForms()[i].first, odd[i]) << "at " << i;
}

TEST(IniFormat, TheStoreAndQSettingsReadEachOthersValues) {
    test::TempDir tmp;
    int i = 0;
    for (const auto& [v, written] : writtenForms()) {
        SCOPED_TRACE(v.substr(0, 40));
        ++i;
        // The store writes, QSettings reads.
        const auto ours = tmp.path() / ("ours" + std::to_string(i) + ".conf");
        IniFileStore store(ours);
        ASSERT_TRUE(store.WriteSetting("Obrisk2", "MapList", "List1", v).ok());
        EXPECT_EQ(test::readFile(ours), "[MapList]\nList1=" + written + "\n");
        {
            QSettings q(qt(ours.string()), QSettings::IniFormat);
            EXPECT_EQ(q.value("MapList/List1").toString().toStdString(), v);
            EXPECT_EQ(q.status(), QSettings::NoError);
        }
        // QSettings drops a leading byte-order mark on the way in; the store keeps it.
        if (v.find("\xEF\xBB\xBF") != std::string::npos) continue;
        // QSettings writes, the store reads; the line is the one the store writes.
        const auto theirs = tmp.path() / ("theirs" + std::to_string(i) + ".conf");
        {
            QSettings q(qt(theirs.string()), QSettings::IniFormat);
            q.setValue("MapList/List1", qt(v));
            q.sync();
        }
        EXPECT_EQ(IniFileStore(theirs).ReadSetting("Obrisk2", "MapList", "List1", "<absent>"), v);
        EXPECT_EQ(test::readFile(theirs), test::readFile(ours));
    }
}

TEST(IniFormat, AFileQSettingsWroteStaysItsOwnAfterAnEdit) {
    test::TempDir tmp;
    const auto file = tmp.path() / "Obrisk2.conf";
    {
        QSettings q(qt(file.string()), QSettings::IniFormat);
        q.setValue("Path/pth", "c:\\quake2\\");
        for (int i = 1; i <= 35; ++i)
            q.setValue("MapList/List" + QString::number(i), "m, " + QString::number(i));
        q.sync();
    }
    const std::string before = test::readFile(file);
    IniFileStore store(file);
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "d:\\q2\\").ok());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\quake2\\").ok());
    EXPECT_EQ(test::readFile(file), before);
    QSettings q(qt(file.string()), QSettings::IniFormat);
    EXPECT_EQ(q.value("MapList/List35").toString(), "m, 35");
}

TEST(IniFormat, TheStoreReadsAHandEditedFileAsQSettingsDoes) {
    test::TempDir tmp;
    for (const HandEdited& edited : handEditedFiles()) {
        SCOPED_TRACE(edited.what);
        const Reading qsettings = qsettingsReads(tmp, edited.file);
        for (const auto& [key, value] : edited.reads)
            EXPECT_EQ(asText(qsettings.value(qt(key))), value.value_or("<absent>")) << key;
        const auto file = tmp.path() / "Obrisk2.conf";
        test::writeFile(file, edited.file);
        expectTheStoreToRead(file, qsettings, keysOf(edited));
    }
}

// The same files beside another program's group, or [General] keys, too large for the store to
// hold while it is not asked for.
TEST(IniFormat, TheStoreReadsAHandEditedFileBesideALargeGroupAsQSettingsDoes) {
    test::TempDir tmp;
    std::string keys;
    for (int i = 1; i <= 2000; ++i) keys += "pad" + std::to_string(i) + "=another program\n";
    keys += "long=" + std::string(1024 * 1024, 'x') + "\n";
    int n = 0;
    for (const HandEdited& edited : handEditedFiles()) {
        for (const std::string& bytes :
             {"[Other]\n" + keys + edited.file,
              edited.file + "\n[Other]\n" + keys + "[Path]\nlate=1\n", keys + edited.file}) {
            SCOPED_TRACE(std::string(edited.what) + ", " + bytes.substr(0, 8));
            const auto file = tmp.path() / "Obrisk2.conf";
            test::writeFile(file, bytes);
            // Every group parsed, as in qsettingsReads, but only the keys compared read.
            const auto copy = tmp.path() / ("large" + std::to_string(++n) + ".conf");
            test::writeFile(copy, bytes);
            QSettings q(qt(copy.string()), QSettings::IniFormat);
            q.allKeys();
            Reading qsettings;
            for (const std::string& key : keysOf(edited)) qsettings[qt(key)] = q.value(qt(key));
            expectTheStoreToRead(file, qsettings, keysOf(edited));
        }
    }
}

// The one reading that differs on purpose: an octal escape beyond 16 bits keeps its low 16 bits,
// here a lone surrogate, which has no UTF-8 form. QSettings holds the surrogate and its UTF-8
// gives "?"; the store gives U+FFFD, the character that stands for what cannot be written.
TEST(IniFormat, AnEscapeToALoneSurrogateReadsAsTheReplacementCharacter) {
    test::TempDir tmp;
    const std::string bytes = "[Path]\npth=a\\555555b\n";
    EXPECT_EQ(asText(qsettingsReads(tmp, bytes).value("Path/pth")), "a?b");
    const auto file = tmp.path() / "Obrisk2.conf";
    test::writeFile(file, bytes);
    EXPECT_EQ(IniFileStore(file).ReadSetting(kAppName, "Path", "pth", ""), "a\uFFFDb");
}

TEST(IniFormat, AfterAWriteQSettingsReadsAHandEditedFileAsBefore) {
    test::TempDir tmp;
    const std::vector<std::string> odd = test::oddSettingValues();
    std::size_t row = 0;
    for (const HandEdited& edited : handEditedFiles()) {
        SCOPED_TRACE(edited.what);
        const Reading before = qsettingsReads(tmp, edited.file);
        // A different odd value for each file, and a path that ends in a backslash.
        const std::pair<std::string, std::string> writes[] = {{"List3", odd[row++ % odd.size()]},
                                                              {"pth", "d:\\q2\\"}};
        for (const auto& [key, value] : writes) {
            const std::string group(key == "pth" ? kPathSection : kMapListSection);
            SCOPED_TRACE(group + "/" + key);
            const auto file = tmp.path() / ("Obrisk2-" + key + ".conf");
            test::writeFile(file, edited.file);
            ASSERT_TRUE(IniFileStore(file).WriteSetting(kAppName, group, key, value).ok());
            Reading expected = before;
            expected[qt(group + "/" + key)] = qt(value);
            const Reading after = qsettingsReads(tmp, test::readFile(file));
            EXPECT_EQ(after, expected) << test::readFile(file);
            expectTheStoreToRead(file, after, keysOf(edited));
        }
    }
}

}  // namespace
}  // namespace obrisk
