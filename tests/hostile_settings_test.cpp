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

#include "settings/ini_file_store.h"
#include "temp_dir.h"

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

TEST_F(HostileSettingsTest, NoLockButARegularFileIsTaken) {
    for (const char* what : {"FIFO", "null", "socket", "folder"}) {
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
