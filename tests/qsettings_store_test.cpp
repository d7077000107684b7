// The settings store on QSettings, in a temporary XDG_CONFIG_HOME.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <QProcess>
#include <QStringList>
#include <cstdlib>

#include "launch/command_line.h"
#include "settings/map_catalogue.h"
#include "settings/qsettings_store.h"
#include "temp_dir.h"

namespace obrisk {
namespace {

class QSettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1); }

    // What a later run of the launcher finds, or stores.
    static std::string readInAnotherRun(const std::string& section, const std::string& key) {
        return probe({"read", section, key, "<absent>"});
    }
    static std::string probe(const std::vector<std::string>& args, int* exitCode = nullptr) {
        QStringList list;
        for (const auto& a : args) list << QString::fromStdString(a);
        QProcess p;
        p.start(QStringLiteral(SETTINGS_PROBE), list);
        EXPECT_TRUE(p.waitForFinished(10000));
        if (exitCode) *exitCode = p.exitCode();
        return p.readAllStandardOutput().toStdString();
    }
    std::filesystem::path file() const { return tmp.path() / "Obrisk2" / "Obrisk2.conf"; }

    test::TempDir tmp;
    QSettingsStore store;
};

TEST_F(QSettingsStoreTest, KeepsItsValuesInTheUsersConfigFolder) {
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth", "c:\\quake2\\"), "c:\\quake2\\");
    EXPECT_FALSE(std::filesystem::exists(file()));  // a read stores nothing
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\quake2\\").ok());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "MapList", "List3", "q2dm9").ok());
    const std::string text = test::readFile(file());
    EXPECT_NE(text.find("[Path]"), std::string::npos) << text;
    EXPECT_NE(text.find("[MapList]"), std::string::npos) << text;
    EXPECT_NE(text.find("List3=q2dm9"), std::string::npos) << text;
    EXPECT_EQ(readInAnotherRun("Path", "pth"), "c:\\quake2\\");
}

TEST_F(QSettingsStoreTest, ValuesComeBackExactlyAsWritten) {
    const std::string values[] = {
        "",
        " ",
        "  c:\\my games\\q2\\  ",
        "a=b",
        "x;y",
        "one, two",
        "#not a comment",
        "[Path]",
        "@Variant(\\0\\0\\0\\x7f)",
        "@",
        "\"quoted\" and 'single'",
        "c:\\\\double\\\\",
        "two\nlines\r\n",
        "Grüße, Ærø, 雷神之锤",
        "true",
        "%41%",
        std::string(64 * 1024, 'q'),
    };
    int i = 0;
    for (const auto& v : values) {
        const std::string key = "List" + std::to_string(++i);
        ASSERT_TRUE(store.WriteSetting("Obrisk2", "MapList", key, v).ok()) << v;
        EXPECT_EQ(store.ReadSetting("Obrisk2", "MapList", key, "<absent>"), v);
        EXPECT_EQ(readInAnotherRun("MapList", key), v);
    }
}

TEST_F(QSettingsStoreTest, ReadsSeeWhatAnotherCopyStored) {
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\mine\\").ok());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "c:\\mine\\");
    probe({"write", "Path", "pth", "d:\\theirs\\"});
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "d:\\theirs\\");
    probe({"write", "MapList", "List1", "dm1"});
    EXPECT_EQ(LoadMapSlots(store)[1], "dm1");
}

TEST_F(QSettingsStoreTest, RemoveDeletesOneKeyAndAnAbsentKeyChangesNothing) {
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "MapList", "List1", "a").ok());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "MapList", "List2", "b").ok());
    ASSERT_TRUE(store.RemoveSetting("Obrisk2", "MapList", "List1").ok());
    EXPECT_EQ(readInAnotherRun("MapList", "List1"), "<absent>");
    EXPECT_EQ(readInAnotherRun("MapList", "List2"), "b");

    const std::string before = test::readFile(file());
    const auto stamp = std::filesystem::last_write_time(file());
    EXPECT_TRUE(store.RemoveSetting("Obrisk2", "MapList", "List1").ok());
    EXPECT_TRUE(store.RemoveSetting("Obrisk2", "NoSection", "List9").ok());
    EXPECT_EQ(test::readFile(file()), before);
    EXPECT_EQ(std::filesystem::last_write_time(file()), stamp);
}

TEST_F(QSettingsStoreTest, AWriteThatCannotBeStoredIsReportedAndNotPretended) {
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\old\\").ok());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "MapList", "List1", "dm1").ok());
    // A full disk, as far as this process goes; root is not exempt from it.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit full{1, 1};
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    full.rlim_max = before.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    const Outcome w = store.WriteSetting("Obrisk2", "Path", "pth", "c:\\new\\");
    const Outcome r = store.RemoveSetting("Obrisk2", "MapList", "List1");
    ::setrlimit(RLIMIT_FSIZE, &before);

    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.failure().subject, file().string());
    EXPECT_FALSE(r.ok());
    // What is read back is what is really stored, in this run and the next.
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "c:\\old\\");
    EXPECT_EQ(store.ReadSetting("Obrisk2", "MapList", "List1"), "dm1");
    EXPECT_EQ(readInAnotherRun("Path", "pth"), "c:\\old\\");
}

TEST_F(QSettingsStoreTest, AConfigFolderThatIsAFileRefusesWrites) {
    test::writeFile(tmp.path() / "Obrisk2", "a file, not a folder\n");
    EXPECT_FALSE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\quake2\\").ok());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth", "<absent>"), "<absent>");
}

TEST_F(QSettingsStoreTest, AReadOnlyFolderRefusesWrites) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const auto dir = tmp.path() / "Obrisk2";
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\quake2\\").ok());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth", "<absent>"), "<absent>");
}

TEST_F(QSettingsStoreTest, CompositionUsesTheRealStore) {
    LaunchOptions o;
    o.txtPath = " d:\\q 2\\ ";
    const Composition c = FillCom(o, store);
    ASSERT_TRUE(c.directorySaved.ok());
    EXPECT_EQ(c.commandLine.substr(0, 19), " d:\\q 2\\ quake2.exe");
    EXPECT_EQ(readInAnotherRun("Path", "pth"), " d:\\q 2\\ ");
}

}  // namespace
}  // namespace obrisk
