// The named setups and the remembered options on a real settings file in a temporary
// XDG_CONFIG_HOME, with two stores on one file as two running copies of the launcher; a few
// rows on the memory store, which counts its reads and writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "settings/ini_codec.h"
#include "settings/ini_file_store.h"
#include "settings/memory_store.h"
#include "settings/setup_catalogue.h"
#include "support/temp_dir.h"

namespace obrisk {
namespace {

// The lines of one section, from its header to the next header or the end.
std::string sectionText(const std::string& file, const std::string& header) {
    const std::size_t begin = file.find("\n" + header + "\n");
    if (begin == std::string::npos) return {};
    const std::size_t end = file.find("\n[", begin + 1);
    return file.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

struct stat statOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st;
}

class SetupCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1); }

    std::filesystem::path file() const { return tmp.path() / "Obrisk2" / "Obrisk2.conf"; }
    // Setups "setup 1" to "setup `count`", written as the launcher writes them but in one go: a
    // thousand saves would be a thousand replacements of the file.
    void writeSetups(std::size_t count) const {
        std::string text = "[Setups]\n";
        for (std::size_t i = 1; i <= count; ++i) {
            const std::string name = "setup " + std::to_string(i);
            text += SetupKey(name) + "=" + ini::EncodeValue("name=" + name + "\nv=1") + "\n";
        }
        test::writeFile(file(), text);
    }
    // What a later run of the launcher finds.
    std::vector<std::string> namesInAnotherRun() const {
        IniFileStore fresh(file());
        return SetupCatalogue(fresh).Names();
    }
    std::optional<std::string> optionsInAnotherRun(std::string_view name) const {
        IniFileStore fresh(file());
        return SetupCatalogue(fresh).OptionsOf(name);
    }

    test::TempDir tmp;
    IniFileStore store{tmp.path() / "Obrisk2" / "Obrisk2.conf"};
    SetupCatalogue setups{store};
};

TEST_F(SetupCatalogueTest, SavesReplacesLoadsAndDeletes) {
    EXPECT_TRUE(setups.Names().empty());
    EXPECT_FALSE(setups.Holds("CTF night / 2"));
    ASSERT_TRUE(setups.Save("CTF night / 2", "v=1\nmap=q2ctf1").ok());
    EXPECT_EQ(test::readFile(file()),
              "[Setups]\n"
              "s435446206e69676874202f2032=\"name=CTF night / 2\\nv=1\\nmap=q2ctf1\"\n");
    ASSERT_TRUE(setups.Save("duel", "v=1\nmap=q2dm1").ok());
    ASSERT_TRUE(setups.Save("CTF night / 2", "v=1\nmap=q2ctf4").ok());

    EXPECT_EQ(namesInAnotherRun(), (std::vector<std::string>{"CTF night / 2", "duel"}));
    EXPECT_EQ(optionsInAnotherRun("CTF night / 2"), "v=1\nmap=q2ctf4");
    EXPECT_EQ(setups.OptionsOf("duel"), "v=1\nmap=q2dm1");
    EXPECT_EQ(setups.Count(), 2u);

    ASSERT_TRUE(setups.Delete("CTF night / 2").ok());
    EXPECT_TRUE(setups.Delete("CTF night / 2").ok());  // no longer there
    EXPECT_TRUE(setups.Delete("never saved").ok());
    EXPECT_FALSE(setups.OptionsOf("CTF night / 2"));
    EXPECT_EQ(namesInAnotherRun(), std::vector<std::string>{"duel"});
}

TEST_F(SetupCatalogueTest, OddNamesStayApartAndComeBackExactly) {
    // In the order Names() gives them: ASCII letters folded, then by bytes.
    const std::vector<std::string> names = {
        " spaces at both ends ",
        "\"quoted\"",
        "%0A not a line feed",
        "100%",
        "2fort;5",
        "@Invalid()",
        "[General]",
        "a b",
        "a/b",
        "a=b",
        "a\\b",
        "caf\xc3\xa9",
        "CTF",
        "Ctf",
        "ctf",
        "ctf\nsecond line\r\nthird",
        "name=x",
        std::string(64, 'x'),
        "\xc3\xa9t\xc3\xa9 " + std::string(60, 'e'),  // 64 characters, 66 bytes
        "\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xae",
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(setups.Save(names[i], "v=1\nrow=" + std::to_string(i) + "\n").ok()) << i;
    }
    EXPECT_EQ(namesInAnotherRun(), names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(optionsInAnotherRun(names[i]), "v=1\nrow=" + std::to_string(i) + "\n") << i;
    }
    EXPECT_FALSE(setups.Holds("cTF"));
    EXPECT_FALSE(setups.Holds("a\\\\b"));
}

TEST_F(SetupCatalogueTest, RefusesNamesItCouldNotKeepAndStoresNothing) {
    struct Row {
        std::string name, reason;
    };
    const Row rows[] = {
        {"", "a setup needs a name"},
        {std::string(65, 'x'), "a setup's name has at most 64 characters"},
        {"\xc3\xa9" + std::string(63, 'e'), ""},  // 64 characters: stored
        {"\xc3\xa9" + std::string(64, 'e'), "a setup's name has at most 64 characters"},
        {"caf\xe9", "a setup's name must be UTF-8 text"},
        {"\xed\xa0\x80 half a pair", "a setup's name must be UTF-8 text"},
    };
    for (const Row& row : rows) {
        const Outcome saved = setups.Save(row.name, "v=1");
        if (row.reason.empty()) {
            EXPECT_TRUE(saved.ok());
            continue;
        }
        ASSERT_FALSE(saved.ok()) << row.name;
        EXPECT_EQ(saved.failure().subject, row.name);
        EXPECT_EQ(saved.failure().reason, row.reason);
    }
    EXPECT_EQ(namesInAnotherRun().size(), 1u);
}

TEST_F(SetupCatalogueTest, KeepsAtMost999ButAReplacementAtTheLimitGoesThrough) {
    writeSetups(kMostSetups - 1);
    EXPECT_EQ(setups.Count(), kMostSetups - 1);
    ASSERT_TRUE(setups.Save("the last", "v=1").ok());
    EXPECT_EQ(setups.Count(), kMostSetups);

    const Outcome refused = setups.Save("one too many", "v=1");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().reason,
              "999 setups are stored already: delete one to save another");
    EXPECT_FALSE(setups.Holds("one too many"));
    ASSERT_TRUE(setups.Save("setup 500", "v=1\nmap=q2dm5").ok());
    EXPECT_EQ(optionsInAnotherRun("setup 500"), "v=1\nmap=q2dm5");
    ASSERT_TRUE(setups.Delete("setup 1").ok());
    ASSERT_TRUE(setups.Save("one too many", "v=1").ok());
    EXPECT_EQ(namesInAnotherRun().size(), kMostSetups);
}

TEST_F(SetupCatalogueTest, ThePathAndTheMapsStayByteForByte) {
    const std::string before =
        "[Path]\npth=\"c:\\\\quake2\\\\\" ; the game\n\n"
        "[MapList]\nList1 = q2dm1\nList2=caf\\xe9\n;List3=gone\nList35=@@odd\n";
    test::writeFile(file(), before);
    ASSERT_TRUE(setups.Save("ctf", "v=1\nmap=q2ctf1").ok());
    ASSERT_TRUE(setups.Remember("v=1\nmap=q2dm3").ok());
    ASSERT_TRUE(setups.Save("duel", "v=1\nmap=q2dm1").ok());
    ASSERT_TRUE(setups.Remember("v=1\nmap=q2dm4").ok());
    ASSERT_TRUE(setups.Delete("ctf").ok());
    const std::string after = test::readFile(file());
    for (const char* header : {"[Path]", "[MapList]"}) {
        EXPECT_EQ(sectionText("\n" + after, header), sectionText("\n" + before, header));
    }
    EXPECT_TRUE(after.starts_with(before)) << after;
}

TEST_F(SetupCatalogueTest, RememberWritesOnlyWhatDiffers) {
    EXPECT_FALSE(setups.Remembered());
    ASSERT_TRUE(setups.Remember("v=1\nmap=q2dm1").ok());
    const struct stat first = statOf(file());
    ASSERT_TRUE(setups.Remember("v=1\nmap=q2dm1").ok());
    IniFileStore other(file());
    ASSERT_TRUE(SetupCatalogue(other).Remember("v=1\nmap=q2dm1").ok());
    const struct stat same = statOf(file());
    // The file is replaced by a new one at every write.
    EXPECT_EQ(same.st_ino, first.st_ino);
    EXPECT_EQ(same.st_mtim.tv_nsec, first.st_mtim.tv_nsec);

    ASSERT_TRUE(setups.Remember("v=1\nmap=q2dm2").ok());
    EXPECT_NE(statOf(file()).st_ino, first.st_ino);
    EXPECT_EQ(SetupCatalogue(other).Remembered(), "v=1\nmap=q2dm2");
    ASSERT_TRUE(setups.Remember("").ok());
    EXPECT_EQ(setups.Remembered(), "");  // an empty text is one too
    ASSERT_TRUE(setups.Forget().ok());
    EXPECT_TRUE(setups.Forget().ok());
    EXPECT_FALSE(SetupCatalogue(other).Remembered());
}

TEST_F(SetupCatalogueTest, TwoCopiesSavingOneAfterTheOtherKeepBoth) {
    IniFileStore otherStore(file());
    SetupCatalogue mine(store), theirs(otherStore);
    EXPECT_TRUE(mine.Names().empty());
    EXPECT_TRUE(theirs.Names().empty());  // both have read the file before either saves
    ASSERT_TRUE(mine.Save("mine", "v=1\nmap=q2dm1").ok());
    ASSERT_TRUE(theirs.Save("theirs", "v=1\nmap=q2dm2").ok());
    ASSERT_TRUE(mine.Remember("v=1\nmap=q2dm3").ok());
    ASSERT_TRUE(theirs.Save("mine", "v=1\nmap=q2dm4").ok());
    const std::vector<std::string> both = {"mine", "theirs"};
    EXPECT_EQ(mine.Names(), both);
    EXPECT_EQ(namesInAnotherRun(), both);
    EXPECT_EQ(mine.OptionsOf("mine"), "v=1\nmap=q2dm4");
    EXPECT_EQ(theirs.Remembered(), "v=1\nmap=q2dm3");
}

TEST_F(SetupCatalogueTest, EntriesNotWrittenByTheLauncherAreLeftOut) {
    const auto line = [](const std::string& key, const std::string& value) {
        return key + "=" + ini::EncodeValue(value) + "\n";
    };
    test::writeFile(file(), "[Setups]\n" + line(SetupKey("kept"), "name=kept\nv=1") +
                                line(SetupKey("A"), "name=B\nv=1") +      // another name's key
                                line("S41", "name=A\nv=1") +              // not the key's case
                                line(SetupKey("a"), "v=1\nname=a") +      // no name first
                                line(SetupKey("b"), "name=b") +           // no line feed
                                line(SetupKey("c"), "name=%63\nv=1") +    // not an escape of ours
                                line(SetupKey("d\r"), "name=d\r\nv=1") +  // a bare CR
                                line(SetupKey("e%"), "name=e%2\nv=1") +   // a cut escape
                                line(SetupKey(""), "name=\nv=1") +        // no name
                                "s66=@Invalid()\n" + line("List1", "q2dm1"));
    EXPECT_EQ(setups.Names(), std::vector<std::string>{"kept"});
    for (const char* name : {"A", "B", "a", "b", "c", "d\r", "e%", ""})
        EXPECT_FALSE(setups.OptionsOf(name)) << name;
    // A save puts the launcher's own entry in its place.
    ASSERT_TRUE(setups.Save("b", "v=1").ok());
    EXPECT_EQ(namesInAnotherRun(), (std::vector<std::string>{"b", "kept"}));
}

TEST(SetupCatalogueOnMemory, NamesAndTheLimitAreOneReadOfTheSection) {
    MemoryStore memory;
    SetupCatalogue setups(memory);
    for (std::size_t i = 1; i <= kMostSetups; ++i) {
        const std::string name = "setup " + std::to_string(i);
        memory.values[{"Obrisk2", "Setups", SetupKey(name)}] = "name=" + name + "\nv=1";
    }
    EXPECT_EQ(setups.Names().size(), kMostSetups);
    EXPECT_EQ(setups.Count(), kMostSetups);
    EXPECT_FALSE(setups.Save("one more", "v=1").ok());
    EXPECT_EQ(memory.sectionReads, 3);
    EXPECT_EQ(memory.reads, 0);
    EXPECT_EQ(memory.writes, 0);
    ASSERT_TRUE(setups.Save("setup 999", "v=2").ok());
    EXPECT_EQ(memory.writes, 1);
}

TEST(SetupCatalogueOnMemory, RememberCountsOnlyTheWritesThatChangeSomething) {
    struct Row {
        std::string text;
        int writesAfter;
    };
    MemoryStore memory;
    SetupCatalogue setups(memory);
    for (const Row& row : {Row{"v=1", 1}, Row{"v=1", 1}, Row{"", 2}, Row{"", 2}, Row{"v=1", 3}}) {
        ASSERT_TRUE(setups.Remember(row.text).ok());
        EXPECT_EQ(memory.writes, row.writesAfter) << row.text;
        EXPECT_EQ(setups.Remembered(), row.text);
    }
    memory.failWith = "the disk is full";
    const Outcome failed = setups.Remember("v=2");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.failure().reason, "the disk is full");
    EXPECT_FALSE(setups.Save("ctf", "v=1").ok());
    EXPECT_EQ(setups.Remembered(), "v=1");
}

TEST(MemoryStoreListing, ListsOneSectionInKeyOrder) {
    MemoryStore memory;
    for (const char* key : {"b key", "Case", "case", "\xc3\xa9t\xc3\xa9", "A"})
        ASSERT_TRUE(memory.WriteSetting(kAppName, "Setups", key, std::string("of ") + key).ok());
    ASSERT_TRUE(memory.WriteSetting(kAppName, "Setupsx", "other", "x").ok());
    ASSERT_TRUE(memory.WriteSetting("Other", "Setups", "other", "x").ok());
    EXPECT_EQ(memory.ListSettings(kAppName, "Setups"),
              (std::vector<std::string>{"A", "Case", "b key", "case", "\xc3\xa9t\xc3\xa9"}));
    EXPECT_EQ(memory.ReadSection(kAppName, "Setups").front(), (Setting{"A", "of A"}));
    EXPECT_TRUE(memory.ListSettings(kAppName, "Absent").empty());
}

}  // namespace
}  // namespace obrisk
