// The settings file store on real files in a temporary XDG_CONFIG_HOME, with other processes
// as other copies of the launcher.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "settings/config_path.h"
#include "settings/ini_file_store.h"
#include "settings/map_catalogue.h"
#include "settings/regular_file.h"
#include "settings/settings_lock.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace obrisk {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class IniFileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1); }

    std::filesystem::path file() const { return tmp.path() / "Obrisk2" / "Obrisk2.conf"; }
    // What a later run of the launcher finds, or stores.
    static std::string readInAnotherRun(const std::string& section, const std::string& key) {
        return test::run({SETTINGS_PROBE, "read", section, key, "<absent>"}).out;
    }
    void storeMaps(IniFileStore& s, int count = kSlotCount) {
        for (int i = 1; i <= count; ++i) {
            ASSERT_TRUE(
                s.WriteSetting("Obrisk2", "MapList", SlotKey(i), "usermap" + std::to_string(i))
                    .ok());
        }
    }
    void expectMapsIntact(int count = kSlotCount) {
        IniFileStore fresh(file());
        const MapSlots slots = LoadMapSlots(fresh);
        for (int i = 1; i <= count; ++i) ASSERT_EQ(slots[i], "usermap" + std::to_string(i)) << i;
        EXPECT_FALSE(fresh.readFailure());
    }
    // Files beside the settings file other than the file and its lock.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(file().parent_path())) {
            const std::string n = e.path().filename().string();
            if (n != "Obrisk2.conf" && n != "Obrisk2.conf.flock") names.push_back(n);
        }
        return names;
    }
    // Lets the user nobody reach the temporary folder.
    void openToNobody() {
        ::chmod(tmp.path().c_str(), 0755);
        std::filesystem::create_directories(file().parent_path());
        ASSERT_EQ(
            test::run({"chown", "-R", "nobody:nogroup", file().parent_path().string()}).exitCode,
            0);
    }

    test::TempDir tmp;
    IniFileStore store{tmp.path() / "Obrisk2" / "Obrisk2.conf"};
};

TEST_F(IniFileStoreTest, KeepsItsValuesInTheUsersConfigFolder) {
    EXPECT_EQ(IniFileStore::forUser().file(), file());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth", "c:\\quake2\\"), "c:\\quake2\\");
    EXPECT_FALSE(std::filesystem::exists(file()));  // a read stores nothing
    EXPECT_FALSE(store.readFailure());              // and no file is no failure
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\quake2\\").ok());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "MapList", "List3", "q2dm9").ok());
    EXPECT_EQ(test::readFile(file()), "[Path]\npth=c:\\\\quake2\\\\\n\n[MapList]\nList3=q2dm9\n");
    EXPECT_EQ(readInAnotherRun("Path", "pth"), "c:\\quake2\\");
}

// As QSettings reads them: a [General] line "Setups\\early" belongs to the section too, and a
// key given twice is listed once, with the value of its last line.
TEST_F(IniFileStoreTest, ListsASectionsKeysInTheOrderOfTheFile) {
    test::writeFile(file(),
                    "Setups\\early=0\n"
                    "[Setups]\nb key=1\nList1=x\n; Comment=no\ncaf%E9=2\nCase=3\ncase=4\n"
                    "CASE=@Invalid()\nList1=y\n\n"
                    "[MapList]\nList1=m\n\n"
                    "[Setups]\nlate=5\n");
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Setups", "CASE", "6").ok());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Setups", "\xe6\x97\xa5 \xe6\x9c\xac", "7").ok());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Setups", "B KEY", "8").ok());
    IniFileStore fresh(file());
    const std::vector<Setting> expected = {
        {"early", "0"}, {"b key", "1"}, {"List1", "y"}, {"caf\xc3\xa9", "2"},
        {"Case", "3"},  {"case", "4"},  {"CASE", "6"},  {"\xe6\x97\xa5 \xe6\x9c\xac", "7"},
        {"B KEY", "8"}, {"late", "5"},
    };
    EXPECT_EQ(fresh.ReadSection("Obrisk2", "Setups"), expected);
    std::vector<std::string> keys;
    for (const Setting& s : expected) keys.push_back(s.key);
    EXPECT_EQ(store.ListSettings("Obrisk2", "Setups"), keys);
    EXPECT_EQ(fresh.ListSettings("Obrisk2", "MapList"), std::vector<std::string>{"List1"});
    EXPECT_TRUE(fresh.ListSettings("Obrisk2", "Absent").empty());
    EXPECT_FALSE(fresh.readFailure());

    IniFileStore unreadable(tmp.path() / "Obrisk2");  // a folder is no settings file
    EXPECT_TRUE(unreadable.ListSettings("Obrisk2", "Setups").empty());
    ASSERT_TRUE(unreadable.readFailure());
    EXPECT_EQ(unreadable.readFailure()->reason, "it is not a regular file but a directory");
    std::filesystem::remove(file());
    EXPECT_TRUE(fresh.ListSettings("Obrisk2", "Setups").empty());
    EXPECT_FALSE(fresh.readFailure());  // no file is no failure
}

// The files of a folder opened since the last look, as inotify tells.
class Opens {
  public:
    explicit Opens(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK)) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
    }
    ~Opens() { ::close(fd_); }
    Opens(const Opens&) = delete;
    Opens& operator=(const Opens&) = delete;
    std::vector<std::string> since() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0) names.emplace_back(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        }
        return names;
    }

  private:
    int fd_;
};

TEST_F(IniFileStoreTest, ListingReadsTheFileOnlyWhenItHasChanged) {
    // Until a change lies further back than the file system's timestamps can tell apart, the
    // store reads the file again at every look.
    const auto settled = [&] {
        const long long granularity = TimestampGranularityNs(file().parent_path());
        while (IdentityOf(file()).value()->changedWithin(granularity))
            std::this_thread::sleep_for(1ms);
    };
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Setups", "a", "1").ok());
    settled();
    Opens opens(file().parent_path());
    EXPECT_EQ(store.ListSettings("Obrisk2", "Setups"), std::vector<std::string>{"a"});
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Setups", "a"), "1");
    EXPECT_EQ(store.ListSettings("Obrisk2", "Setups"), std::vector<std::string>{"a"});
    EXPECT_TRUE(opens.since().empty());

    IniFileStore otherCopy(file());
    ASSERT_TRUE(otherCopy.WriteSetting("Obrisk2", "Setups", "b", "2").ok());
    settled();
    opens.since();
    EXPECT_EQ(store.ListSettings("Obrisk2", "Setups"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(store.ListSettings("Obrisk2", "Setups"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(opens.since(), std::vector<std::string>{"Obrisk2.conf"});
}

// Another program's large group is read only when it is asked for; every other group reads
// from one read of the file, and a change keeps every byte of the large group.
TEST_F(IniFileStoreTest, ALargeGroupIsReadOnlyWhenAskedForAndKeptByChanges) {
    std::string other = "[Other]\n";
    for (int i = 1; i <= 20000; ++i)
        other += "key" + std::to_string(i) + "=v" + std::to_string(i) + " ; " +
                 std::string(50, '-') + "\n";
    const std::string before =
        "[MapList]\nList1=a\n" + other + "[MapList]\nList2=b\n\n[Path]\npth=x\n";
    test::writeFile(file(), before);
    const long long granularity = TimestampGranularityNs(file().parent_path());
    while (IdentityOf(file()).value()->changedWithin(granularity)) std::this_thread::sleep_for(1ms);
    Opens opens(file().parent_path());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "x");
    EXPECT_EQ(LoadMapSlots(store)[2], "b");
    EXPECT_EQ(store.ListSettings("Obrisk2", "MapList"),
              (std::vector<std::string>{"List1", "List2"}));
    EXPECT_EQ(opens.since(), std::vector<std::string>{"Obrisk2.conf"});

    EXPECT_EQ(store.ReadSetting("Obrisk2", "Other", "key7"), "v7");
    EXPECT_EQ(store.ReadSection("Obrisk2", "Other").size(), 20000u);
    EXPECT_EQ(store.ReadSetting("Obrisk2", "MapList", "List1"), "a");
    EXPECT_EQ(opens.since(), std::vector<std::string>{"Obrisk2.conf"});

    IniFileStore fresh(file());
    ASSERT_TRUE(fresh.WriteSetting("Obrisk2", "Path", "pth", "y").ok());
    std::string after = before;
    after.replace(after.rfind("pth=x"), 5, "pth=y");
    EXPECT_EQ(test::readFile(file()), after);
    ASSERT_TRUE(fresh.WriteSetting("Obrisk2", "Other", "key20000", "w").ok());
    after.replace(after.find("key20000=v20000 ;"), 17, "key20000=w ;");
    EXPECT_EQ(test::readFile(file()), after);
    EXPECT_EQ(IniFileStore(file()).ReadSetting("Obrisk2", "Other", "key20000"), "w");
    EXPECT_EQ(IniFileStore(file()).ReadSetting("Obrisk2", "Path", "pth"), "y");
}

TEST_F(IniFileStoreTest, AFileSizeLimitFailsTheWriteWithEFBIGAndKeepsTheFile) {
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\old\\").ok());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "MapList", "List1", "dm1").ok());
    const std::string before = test::readFile(file());
    ::signal(SIGXFSZ, SIG_IGN);  // as the launcher does
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit saved = limit;
    limit.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const Outcome w = store.WriteSetting("Obrisk2", "Path", "pth", "c:\\new\\");
    const Outcome r = store.RemoveSetting("Obrisk2", "MapList", "List1");
    ::setrlimit(RLIMIT_FSIZE, &saved);

    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.failure().subject, file().string());
    EXPECT_EQ(w.failure().reason, std::strerror(EFBIG));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(test::readFile(file()), before);
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "c:\\old\\");
    EXPECT_EQ(readInAnotherRun("Path", "pth"), "c:\\old\\");
}

TEST_F(IniFileStoreTest, AConfigFolderThatIsAFileRefusesWrites) {
    test::writeFile(tmp.path() / "Obrisk2", "a file, not a folder\n");
    EXPECT_FALSE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\quake2\\").ok());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth", "<absent>"), "<absent>");
    EXPECT_EQ(test::readFile(tmp.path() / "Obrisk2"), "a file, not a folder\n");
}

TEST_F(IniFileStoreTest, ASymbolicLinkStaysALinkAndTheModeIsKept) {
    const auto real = tmp.path() / "elsewhere" / "real.conf";
    test::writeFile(real, "[Path]\npth=c:\\\\old\\\\\n");
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_directories(file().parent_path());
    std::filesystem::create_symlink("../elsewhere/real.conf", file());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\new\\").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(test::readFile(real), "[Path]\npth=c:\\\\new\\\\\n");
    struct stat st {};
    ::stat(real.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Each step of the replacement failing in turn, with each reason a full or broken disk gives.
TEST_F(IniFileStoreTest, AFailingStepLeavesTheOldFileAndSaysWhy) {
    storeMaps(store);
    const std::string before = test::readFile(file());
    const ReplaceStep steps[] = {ReplaceStep::Write, ReplaceStep::Sync, ReplaceStep::Rename,
                                 ReplaceStep::SyncFolder};
    const int errors[] = {ENOSPC, EDQUOT, EROFS, EIO};
    int round = 0;
    for (const ReplaceStep step : steps) {
        for (const int error : errors) {
            SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " " + std::strerror(error));
            IniFileStore faulty(file(), [&](ReplaceStep s) { return s == step ? error : 0; });
            const std::string value = "c:\\try" + std::to_string(++round) + "\\";
            const Outcome w = faulty.WriteSetting("Obrisk2", "Path", "pth", value);
            EXPECT_TRUE(leftovers().empty());
            if (step == ReplaceStep::SyncFolder) {
                // Renamed into place: stored and read by all, only perhaps not on the platter.
                ASSERT_TRUE(w.ok());
                ASSERT_TRUE(faulty.storedButNotYetSafe());
                EXPECT_EQ(faulty.storedButNotYetSafe()->reason, std::strerror(error));
                EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), value);
                ASSERT_TRUE(store.RemoveSetting("Obrisk2", "Path", "pth").ok());
                EXPECT_FALSE(store.storedButNotYetSafe());
                expectMapsIntact();
                continue;
            } else {
                ASSERT_FALSE(w.ok());
                EXPECT_EQ(w.failure().subject, file().string());
                EXPECT_EQ(w.failure().reason, std::strerror(error));
                EXPECT_FALSE(faulty.RemoveSetting("Obrisk2", "MapList", "List1").ok());
            }
            EXPECT_EQ(test::readFile(file()), before);
        }
    }
}

TEST_F(IniFileStoreTest, AMapStoredButNotYetSafeIsAddedAndTheRiskTold) {
    IniFileStore faulty(file(),
                        [](ReplaceStep s) { return s == ReplaceStep::SyncFolder ? EIO : 0; });
    MapManager manager(faulty);
    manager.Form_Load();
    std::vector<std::string> told;
    manager.AddMap(
        "dm9", [](std::string_view) {}, [&](std::string_view m) { told.emplace_back(m); });
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "dm9 has been added  to the Map drop down list1 is what n is");
    EXPECT_EQ(told[1],
              "dm9 is stored, but the system could not confirm that it is safe on disk: \"" +
                  file().string() + "\": " + std::strerror(EIO));
    EXPECT_EQ(readInAnotherRun("MapList", "List1"), "dm9");
}

TEST_F(IniFileStoreTest, ATemporaryFileLeftByAKillIsReplaced) {
    storeMaps(store, 2);
    test::writeFile(TemporaryFileFor(file()), "half a fi");
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\q\\").ok());
    EXPECT_TRUE(leftovers().empty());
    expectMapsIntact(2);
}

TEST_F(IniFileStoreTest, ALockHeldByAnotherProgramIsWaitedForBrieflyThenTold) {
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\a\\").ok());
    const pid_t holder = test::start({"flock", store.lockFile().string(), "sleep", "60"});
    const auto until = Clock::now() + 10s;
    while (SettingsLock::take(store.lockFile(), 0ms).ok() && Clock::now() < until)
        std::this_thread::sleep_for(10ms);

    auto start = Clock::now();
    const Outcome first = store.WriteSetting("Obrisk2", "Path", "pth", "c:\\b\\");
    const auto waited = Clock::now() - start;
    ASSERT_FALSE(first.ok());
    EXPECT_EQ(first.failure().reason, "the settings are in use by another program");
    EXPECT_EQ(first.failure().subject, file().string());
    EXPECT_GE(waited, 1500ms);
    EXPECT_LE(waited, 4s);

    start = Clock::now();  // the next keystroke does not wait again: far less than the patience
    EXPECT_FALSE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\c\\").ok());
    EXPECT_LT(Clock::now() - start, IniFileStore::kLockPatience / 2);
    EXPECT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\a\\").ok());  // no lock needed
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "c:\\a\\");  // reads take no lock

    ::kill(-holder, SIGKILL);  // flock and the sleep that inherited its lock
    test::waitFor(holder);
    // The sleep that held it may take a moment longer to die.
    ASSERT_TRUE(SettingsLock::take(store.lockFile(), 5s).ok());
    EXPECT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\d\\").ok());
    EXPECT_EQ(readInAnotherRun("Path", "pth"), "c:\\d\\");
}

TEST_F(IniFileStoreTest, WhateverStandsAtTheReleasedVersionsLockPathIsLeftAlone) {
    const auto oldLock = tmp.path() / "Obrisk2" / "Obrisk2.conf.lock";
    for (const bool directory : {true, false}) {
        SCOPED_TRACE(directory ? "a directory" : "an empty file");
        std::filesystem::remove_all(oldLock);
        if (directory) {
            std::filesystem::create_directories(oldLock);
        } else {
            test::writeFile(oldLock, "");
        }
        // Written at once, as if nothing stood there: never waited for, which would end in
        // "in use", and never touched.
        const std::string value = directory ? "c:\\dir\\" : "c:\\file\\";
        ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", value).ok());
        EXPECT_EQ(readInAnotherRun("Path", "pth"), value);
        EXPECT_EQ(std::filesystem::is_directory(oldLock), directory);
        EXPECT_TRUE(std::filesystem::exists(oldLock));
    }
}

TEST_F(IniFileStoreTest, KillsDuringWritesLeaveAWholeFileAndAtMostOneTemporaryFile) {
    storeMaps(store);
    std::mt19937 random(8);
    for (int kill = 0; kill < 300; ++kill) {
        const pid_t writer = test::start({SETTINGS_PROBE, "churn"});
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
        ::kill(writer, SIGKILL);
        test::waitFor(writer);
        const auto left = leftovers();
        ASSERT_LE(left.size(), 1u);
        if (!left.empty()) {
            ASSERT_EQ(left[0], "Obrisk2.conf.new");
        }
        expectMapsIntact();
        if (HasFatalFailure()) return;
    }
}

TEST_F(IniFileStoreTest, ARelativeXdgConfigHomeIsNotUsed) {
    ::setenv("HOME", (tmp.path() / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    const auto expected = tmp.path() / "home" / ".config" / "Obrisk2" / "Obrisk2.conf";
    EXPECT_EQ(SettingsFilePath("Obrisk2"), expected);
    IniFileStore user = IniFileStore::forUser();
    ASSERT_TRUE(user.WriteSetting("Obrisk2", "MapList", "List1", "kept").ok());

    // A launch changes the current directory; the file stays where it was.
    const auto here = std::filesystem::current_path();
    std::filesystem::create_directories(tmp.path() / "game");
    std::filesystem::current_path(tmp.path() / "game");
    ::setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1);
    EXPECT_EQ(user.ReadSetting("Obrisk2", "MapList", "List1"), "kept");
    std::filesystem::current_path(here);
    EXPECT_EQ(test::readFile(expected), "[MapList]\nList1=kept\n");
}

// Root passes every permission check, so these run the probe as the user nobody.
TEST_F(IniFileStoreTest, AnUnreadableFileIsNeverReplacedAndTheReasonIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "taking the user nobody's part needs root";
    storeMaps(store, 3);
    openToNobody();
    ::chmod(file().c_str(), 0);
    const std::string before = test::readFile(file());

    const test::Finished w =
        test::run(test::asNobody({SETTINGS_PROBE, "write", "Path", "pth", "c:\\q\\"}));
    EXPECT_EQ(w.exitCode, 1);
    EXPECT_EQ(w.out, file().string() + ": " + std::strerror(EACCES));
    EXPECT_EQ(test::readFile(file()), before);
    EXPECT_EQ(test::run(test::asNobody({SETTINGS_PROBE, "add", "new"})).exitCode, 1);
    EXPECT_EQ(test::readFile(file()), before);
    struct stat st {};
    ::stat(file().c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0u);

    // The reason the maps are missing is kept for the window to tell.
    IniFileStore unreadable(tmp.path() / "Obrisk2");  // a folder is no settings file
    EXPECT_EQ(unreadable.ReadSetting("Obrisk2", "Path", "pth", "dflt"), "dflt");
    ASSERT_TRUE(unreadable.readFailure());
    EXPECT_EQ(unreadable.readFailure()->reason, "it is not a regular file but a directory");
    EXPECT_FALSE(unreadable.WriteSetting("Obrisk2", "Path", "pth", "x").ok());
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "Obrisk2"));
}

TEST_F(IniFileStoreTest, AReadOnlyFolderRefusesWritesWithItsReason) {
    if (::geteuid() != 0) GTEST_SKIP() << "taking the user nobody's part needs root";
    storeMaps(store, 2);
    openToNobody();
    ::chmod(file().parent_path().c_str(), 0555);
    const std::string before = test::readFile(file());
    const test::Finished w =
        test::run(test::asNobody({SETTINGS_PROBE, "write", "Path", "pth", "c:\\q\\"}));
    EXPECT_EQ(w.exitCode, 1);
    EXPECT_NE(w.out.find(std::strerror(EACCES)), std::string::npos) << w.out;
    EXPECT_EQ(test::readFile(file()), before);
    EXPECT_EQ(test::run(test::asNobody({SETTINGS_PROBE, "read", "MapList", "List2"})).out,
              "usermap2");
}

// A small file system filled to its last page: the lock, the temporary file and the rename must
// each either fit or fail with ENOSPC, never leave a shorter file. CI runs as root, so there a
// failing mount fails the test rather than skipping it.
TEST_F(IniFileStoreTest, ANearlyFullFileSystemStoresOrSaysSoAndKeepsEveryMap) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const auto small = tmp.path() / "small";
    std::filesystem::create_directories(small);
    ASSERT_EQ(::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k"), 0) << std::strerror(errno);
    struct Unmount {
        std::filesystem::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};

    ::setenv("XDG_CONFIG_HOME", small.c_str(), 1);
    const auto conf = small / "Obrisk2" / "Obrisk2.conf";
    IniFileStore onSmall(conf);
    for (int i = 1; i <= kSlotCount; ++i) {
        ASSERT_TRUE(
            onSmall.WriteSetting("Obrisk2", "MapList", SlotKey(i), "usermap" + std::to_string(i))
                .ok());
    }
    const int filler = ::open((small / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'f');
    off_t size = 0;
    while (::write(filler, block.data(), block.size()) == static_cast<ssize_t>(block.size()))
        size += static_cast<off_t>(block.size());
    ASSERT_EQ(::ftruncate(filler, size - 4096), 0);  // one page left
    ::close(filler);

    int stored = 0, refused = 0;
    for (std::size_t length = 64; length <= 9000; length += 250) {
        const std::string value = "c:\\" + std::string(length, 'd') + "\\";
        const Outcome w = onSmall.WriteSetting("Obrisk2", "Path", "pth", value);
        if (w.ok()) {
            ++stored;
            EXPECT_EQ(test::run({SETTINGS_PROBE, "read", "Path", "pth"}).out, value);
        } else {
            ++refused;
            EXPECT_EQ(w.failure().reason, std::strerror(ENOSPC)) << length;
        }
        IniFileStore fresh(conf);
        const MapSlots slots = LoadMapSlots(fresh);
        for (int i = 1; i <= kSlotCount; ++i)
            ASSERT_EQ(slots[i], "usermap" + std::to_string(i)) << length;
        EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(conf)));
    }
    EXPECT_GT(stored, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace obrisk
