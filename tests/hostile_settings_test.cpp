// What a user's folder may hold where the settings file or its lock should be: a FIFO, a device,
// a socket, a folder, a huge file. None may hang the launcher, exhaust it or be written over.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string_view>

#include "settings/ini_file_store.h"
#include "settings/map_catalogue.h"
#include "settings/regular_file.h"
#include "settings/setup_catalogue.h"
#include "support/fake_form_host.h"
#include "support/recording_system.h"
#include "support/temp_dir.h"
#include "windows/forms/form1_procedures.h"

namespace obrisk {
namespace {

namespace fs = std::filesystem;

struct Node {
    const char* what;
    std::string reason;  // empty: this node cannot be made here
    fs::file_type type;
};

// Makes the node `what` at `at`: the devices are made here, never taken from the machine's /dev.
Node make(const std::string& what, const fs::path& at) {
    const auto device = [&](unsigned minor) {
        return ::geteuid() == 0 && ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
    };
    if (what == "FIFO") {
        ::mkfifo(at.c_str(), 0600);
        return {"FIFO", "it is not a regular file but a FIFO", fs::file_type::fifo};
    }
    if (what == "zero" || what == "null") {
        const bool made = device(what == "zero" ? 5 : 3);
        return {"a device", made ? "it is not a regular file but a character device" : "",
                fs::file_type::character};
    }
    if (what == "socket") {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, at.c_str(), sizeof address.sun_path - 1);
        const bool made = at.string().size() < sizeof address.sun_path &&
                          ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(s);
        return {"a socket", made ? "it is not a regular file but a socket" : "",
                fs::file_type::socket};
    }
    if (what == "dangling link" || what == "link to a file") {
        if (what == "link to a file") test::writeFile(at.parent_path() / "target", "not a lock\n");
        fs::create_symlink("target", at);
        return {what.c_str(), "it is not a regular file but a symbolic link",
                fs::file_type::symlink};
    }
    fs::create_directories(at);
    return {"a folder", "it is not a regular file but a directory", fs::file_type::directory};
}

class HostileSettingsTest : public ::testing::Test {
  protected:
    fs::path folder() const { return tmp.path() / "Obrisk2"; }
    fs::path file() const { return folder() / "Obrisk2.conf"; }
    void SetUp() override { fs::create_directories(folder()); }
    void reset() {
        fs::remove_all(folder());
        fs::create_directories(folder());
    }

    test::TempDir tmp;
};

TEST_F(HostileSettingsTest, NoSettingsFileButARegularOneIsReadOrReplaced) {
    for (const char* what : {"FIFO", "zero", "null", "socket", "folder"}) {
        for (const bool linked : {false, true}) {
            reset();
            const fs::path node = linked ? folder() / "elsewhere" : file();
            const Node made = make(what, node);
            if (made.reason.empty()) {
                std::printf("not tried here: a %s (needs root)\n", what);
                continue;
            }
            if (linked) fs::create_symlink("elsewhere", file());
            SCOPED_TRACE(std::string(what) + (linked ? " behind a link" : ""));

            IniFileStore store(file());
            EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth", "dflt"), "dflt");
            ASSERT_TRUE(store.readFailure());
            EXPECT_EQ(store.readFailure()->subject, file().string());
            EXPECT_EQ(store.readFailure()->reason, made.reason);
            const Outcome written = store.WriteSetting("Obrisk2", "Path", "pth", "c:\\q2\\");
            ASSERT_FALSE(written.ok());
            EXPECT_EQ(written.failure().reason, made.reason);
            EXPECT_EQ(fs::symlink_status(node).type(), made.type);
            EXPECT_EQ(fs::is_symlink(file()), linked);
        }
    }
}

TEST_F(HostileSettingsTest, AFileFarTooLargeIsNotRead) {
    test::writeFile(file(), "[Path]\npth=c:\\\\q2\\\\\n");
    fs::resize_file(file(), 100 << 20);
    IniFileStore store(file());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth", "dflt"), "dflt");
    ASSERT_TRUE(store.readFailure());
    EXPECT_EQ(store.readFailure()->reason,
              "it is larger than 16 MB, too large to be the launcher's settings");
    EXPECT_FALSE(store.WriteSetting("Obrisk2", "Path", "pth", "x").ok());
    EXPECT_EQ(fs::file_size(file()), 100u << 20);
}

// A file of exactly the largest size that is read, holding `head` and maps in all slots but the
// last, so that an add has a place.
constexpr int kMapsStored = kSlotCount - 1;
std::string fullSizeSettings(const std::string& head) {
    std::string text = head + "[MapList]\n";
    for (int i = 1; i <= kMapsStored; ++i)
        text += SlotKey(i) + "=usermap" + std::to_string(i) + "\n";
    text += "[Padding]\npad=";
    text += std::string(kMaxSettingsFileSize - text.size() - 1, 'p') + "\n";
    return text;
}

TEST_F(HostileSettingsTest, AChangePastTheLargestSizeReadIsRefusedAndTheFileKept) {
    const std::string tooLarge =
        ": the change would make it larger than 16 MB, too large to be the launcher's settings";
    struct Row {
        const char* change;
        std::string head;
        // Makes the change as the launcher does; what it told, or the failure's text.
        std::function<std::string(IniFileStore&)> make;
        std::string told;  // empty: the change goes through
    };
    const std::string quoted = "\"" + file().string() + "\"";
    const Row rows[] = {
        {"an add in the map manager", "",
         [](IniFileStore& s) {
             MapManager manager(s);
             manager.Form_Load();
             std::string told;
             manager.AddMap(
                 "q2dm9", [](std::string_view) {}, [&](std::string_view m) { told += m; });
             return told;
         },
         "q2dm9 could not be saved, so it was not added: " + quoted + tooLarge},
        {"the directory's write-back at a first start", "",
         [](IniFileStore& s) {
             test::FakeForm1 host;
             RecordingSystem system;
             forms::Form1Procedures procedures(host, s, system);
             procedures.Form_Load();
             host.finishEvent();
             return host.messages.empty() ? std::string() : host.messages.front();
         },
         "The Quake II directory could not be saved in the settings: " + quoted + tooLarge},
        {"a setup's save", "",
         [](IniFileStore& s) {
             const Outcome o = SetupCatalogue(s).Save("ctf", "v=1");
             return o.ok() ? std::string() : o.failure().subject + ": " + o.failure().reason;
         },
         file().string() + tooLarge},
        {"a change that keeps the size", "[Path]\npth=c:\\\\quake2\\\\\n",
         [](IniFileStore& s) {
             const Outcome o = s.WriteSetting("Obrisk2", "Path", "pth", "c:\\quake3\\");
             return o.ok() ? std::string() : o.failure().reason;
         },
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        reset();
        const std::string before = fullSizeSettings(row.head);
        test::writeFile(file(), before);
        IniFileStore store(file());
        EXPECT_EQ(row.make(store), row.told);
        EXPECT_EQ(fs::file_size(file()), kMaxSettingsFileSize);
        EXPECT_EQ(test::readFile(file()) == before, !row.told.empty());
        IniFileStore later(file());
        const MapSlots slots = LoadMapSlots(later);
        EXPECT_FALSE(later.readFailure());
        for (int i = 1; i <= kMapsStored; ++i)
            ASSERT_EQ(slots[i], "usermap" + std::to_string(i)) << i;
    }
}

TEST_F(HostileSettingsTest, NoLockButARegularFileIsTaken) {
    for (const char* what :
         {"FIFO", "null", "socket", "folder", "dangling link", "link to a file"}) {
        reset();
        const fs::path lock = folder() / "Obrisk2.conf.flock";
        const Node made = make(what, lock);
        if (made.reason.empty()) continue;
        SCOPED_TRACE(what);
        IniFileStore store(file());
        const Outcome written = store.WriteSetting("Obrisk2", "Path", "pth", "c:\\q2\\");
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.failure().subject, lock.string());
        EXPECT_EQ(written.failure().reason, made.reason);
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(fs::symlink_status(lock).type(), made.type);
        // A link's target is neither made nor touched.
        if (std::string_view(what) == "dangling link") {
            EXPECT_FALSE(fs::exists(folder() / "target"));
        } else if (std::string_view(what) == "link to a file") {
            EXPECT_EQ(test::readFile(folder() / "target"), "not a lock\n");
        }
    }
}

// The new content is written beside the file first: a folder of that name is named as what
// stands in the way, and never removed, whatever it holds; a link there is only a name.
TEST_F(HostileSettingsTest, AFolderWhereTheNewFileGoesIsNamedAndLeftStanding) {
    struct Row {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool refused;
    };
    const Row rows[] = {
        {"an empty folder", [](const fs::path& at) { fs::create_directories(at); }, true},
        {"a folder holding a file",
         [](const fs::path& at) { test::writeFile(at / "kept", "mine\n"); }, true},
        {"a link to a folder",
         [this](const fs::path& at) {
             test::writeFile(folder() / "real" / "kept", "mine\n");
             fs::create_symlink("real", at);
         },
         false},
    };
    const fs::path temp = TemporaryFileFor(file());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        reset();
        const std::string before = "[MapList]\nList1=q2dm1\n";
        test::writeFile(file(), before);
        row.make(temp);
        IniFileStore store(file());
        const Outcome written = store.WriteSetting("Obrisk2", "Path", "pth", "c:\\q2\\");
        const Outcome removed = store.RemoveSetting("Obrisk2", "MapList", "List1");
        EXPECT_EQ(written.ok(), !row.refused);
        EXPECT_EQ(removed.ok(), !row.refused);
        if (row.refused) {
            EXPECT_EQ(written.failure().subject, file().string());
            EXPECT_EQ(written.failure().reason, "the folder \"" + temp.string() +
                                                    "\" is in the way of the new settings file");
            EXPECT_EQ(test::readFile(file()), before);
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(temp)));
        }
        // Whatever folder stood there still stands with what it holds.
        const fs::path kept = row.refused ? temp / "kept" : folder() / "real" / "kept";
        if (std::string_view(row.what) != "an empty folder") {
            EXPECT_EQ(test::readFile(kept), "mine\n");
        }
    }
}

TEST_F(HostileSettingsTest, ARewriteOfTheSameSizeRightAfterAReadIsSeen) {
    IniFileStore store(file());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\aa\\").ok());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "c:\\aa\\");
    // Another program rewrites it in place: same file, same size, most likely the same time.
    std::ofstream(file(), std::ios::binary | std::ios::in) << "[Path]\npth=c:\\\\bb\\\\\n";
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "c:\\bb\\");
    // And it is replaced whole by another copy.
    ASSERT_TRUE(IniFileStore(file()).WriteSetting("Obrisk2", "Path", "pth", "c:\\cc\\").ok());
    EXPECT_EQ(store.ReadSetting("Obrisk2", "Path", "pth"), "c:\\cc\\");
}

}  // namespace
}  // namespace obrisk
