// The program lookup's rule on real folders and files, one table over every place the launcher
// looks: Linux paths and a Wine drive on Linux, the Windows edition's drive under Wine. What a
// row gives is what LAUNCH! starts, or what its failure names.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/native_system.h"
#include "support/windows_program_bytes.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/windows_text.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace obrisk {
namespace {

namespace fs = std::filesystem;

enum class Made {
    Program,   // the smallest Windows program, executable on Linux
    Unzipped,  // the same without its execute bit, as unzipped
    Script,    // a shell script without its execute bit: on Windows no program at all
    Empty,
    DosOnly,  // "MZ" without a PE header
    Folder,
    Fifo,
};

struct Entry {
    const char* path;  // below the root, '/' between names
    Made made;
};

// What a lookup gives: the file it starts, or the failure's subject and reason. Paths are below
// the root; `kMissing` is the system's own reason for a name that is not there.
constexpr const char* kMissing = "(not there)";
struct Expect {
    const char* runs;
    const char* subject;
    const char* reason;
};

struct Row {
    const char* what;
    std::vector<Entry> entries;
    const char* line;  // "@" stands for the root
    const char* own;   // the Quake II directory, below the root; the line begins with it or not
    Expect expect;
    // Where the Windows edition gives another answer, and whether it has the entries at all.
    std::optional<Expect> windows = std::nullopt;
    bool onWindows = true;
    bool onPath = false;  // "bin" below the root put first on PATH
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"the game beside programs planted on the way",
         {{"g/my games/q2/quake2.exe", Made::Program},
          {"g/my", Made::Program},
          {"g/my.exe", Made::Program}},
         "@g/my games/q2/quake2.exe +map x",
         "g/my games/q2/",
         {"g/my games/q2/quake2.exe", nullptr, nullptr}},
        {"the game that cannot run: no shorter candidate is tried",
         {{"g/my games/q2/quake2.exe", Made::Script},
          {"g/my", Made::Program},
          {"g/my.exe", Made::Program}},
         "@g/my games/q2/quake2.exe +map x",
         "g/my games/q2/",
         {nullptr, "g/my games/q2/quake2.exe", "Permission denied"},
         Expect{nullptr, "g/my games/q2/quake2.exe", "is not a Windows program"}},
        {"the game missing: its whole path is named",
         {{"g/my games/q2/readme.txt", Made::Empty},
          {"g/my", Made::Program},
          {"g/my.exe", Made::Program}},
         "@g/my games/q2/quake2.exe +map x",
         "g/my games/q2/",
         {nullptr, "g/my games/q2/quake2.exe", kMissing}},
        {"the Quake II directory's folder missing: that folder is named",
         {{"g/my", Made::Program}, {"g/my.exe", Made::Program}},
         "@g/my games/q2/quake2.exe +map x",
         "g/my games/q2/",
         {nullptr, "g/my games/q2/", "does not exist"}},
        {"the directory without its closing separator",
         {{"q2/quake2.exe", Made::Program}, {"quake2.exe", Made::Program}},
         "@q2/quake2.exe +map x",
         "q2",
         {"q2/quake2.exe", nullptr, nullptr}},
        {"the composed line, later words holding folders",
         {{"q2/quake2.exe", Made::Program}, {"quake2.exe", Made::Program}},
         "@q2/quake2.exe +set basedir @q2/ +map x",
         "q2/",
         {"q2/quake2.exe", nullptr, nullptr}},
        {"a hand-written line: the deepest folder there its words reach",
         {{"g/my games/q2/quake2.exe", Made::Program},
          {"g/my games/other.txt", Made::Empty},
          {"g/my", Made::Program},
          {"g/my.exe", Made::Program}},
         "@g/my games/q2/quake2.exe +map x",
         "elsewhere/",
         {"g/my games/q2/quake2.exe", nullptr, nullptr}},
        {"a hand-written line, its game unable to run",
         {{"g/my games/q2/quake2.exe", Made::Script},
          {"g/my", Made::Program},
          {"g/my.exe", Made::Program}},
         "@g/my games/q2/quake2.exe +map x",
         "elsewhere/",
         {nullptr, "g/my games/q2/quake2.exe", "Permission denied"},
         Expect{nullptr, "g/my games/q2/quake2.exe", "is not a Windows program"}},
        {"a hand-written line, its game missing from the deepest folder",
         {{"g/my games/q2/readme.txt", Made::Empty},
          {"g/my", Made::Program},
          {"g/my.exe", Made::Program}},
         "@g/my games/q2/quake2.exe +map x",
         "elsewhere/",
         {nullptr, "g/my games/q2/quake2.exe", kMissing}},
        {"a hand-written line whose folder is missing: the shortest candidate below it",
         {{"other.txt", Made::Empty}},
         "@quake9/quake2.exe +map x",
         "q2/",
         {nullptr, "quake9/quake2.exe", kMissing}},
        {"quoted: that file alone",
         {{"g/my", Made::Program},
          {"g/my.exe", Made::Program},
          {"g/my games/other.txt", Made::Empty}},
         "\"@g/my games/quake2.exe\" +map x",
         "g/",
         {nullptr, "g/my games/quake2.exe", kMissing}},
        {"a Windows program without its execute bit",
         {{"q2/quake2.exe", Made::Unzipped}},
         "@q2/quake2.exe +map x",
         "q2/",
         {"q2/quake2.exe", nullptr, nullptr}},
        {"a longer candidate that names a folder",
         {{"q2/quake2.exe +map", Made::Folder}, {"q2/quake2.exe", Made::Program}},
         "@q2/quake2.exe +map x",
         "q2/",
         {nullptr, "q2/quake2.exe +map", "is a folder"}},
        {"a folder in the game's place",
         {{"q2/quake2.exe", Made::Folder}},
         "@q2/quake2.exe",
         "q2/",
         {nullptr, "q2/quake2.exe", "is a folder"}},
        {"an empty file in the game's place",
         {{"q2/quake2.exe", Made::Empty}},
         "@q2/quake2.exe +map x",
         "q2/",
         {nullptr, "q2/quake2.exe", "is empty"}},
        {"MZ without a PE header",
         {{"q2/dos.exe", Made::DosOnly}},
         "@q2/dos.exe +map x",
         "q2/",
         {nullptr, "q2/dos.exe", "is not a Windows program"}},
        {"a name without an extension: Windows adds .exe",
         {{"q2/dos.exe", Made::DosOnly}},
         "@q2/dos +map x",
         "q2/",
         {nullptr, "q2/dos", kMissing},
         Expect{nullptr, "q2/dos", "is not a Windows program"}},
        {"a FIFO in the game's place",
         {{"q2/quake2.exe", Made::Fifo}},
         "@q2/quake2.exe +map x",
         "q2/",
         {nullptr, "q2/quake2.exe", "is a FIFO"},
         std::nullopt,
         false},
        {"a name without a folder, on PATH",
         {{"bin/obrisk-lookup-probe.exe", Made::Program}},
         "obrisk-lookup-probe.exe +map x",
         "q2/",
         {"bin/obrisk-lookup-probe.exe", nullptr, nullptr},
         std::nullopt,
         true,
         true},
        {"a name without a folder, in the directory only: the platform's search",
         {{"q2/obrisk-lookup-probe.exe", Made::Program}},
         "obrisk-lookup-probe.exe +map x",
         "q2/",
         {nullptr, "obrisk-lookup-probe.exe", "no such program on PATH"},
         Expect{"q2/obrisk-lookup-probe.exe", nullptr, nullptr}},
    };
    return table;
}

// Where a row's entries are made, and how its lines write them.
struct Floor {
    const char* name;
    std::string root;  // as a line writes it, with its closing separator
    fs::path disk;     // the same folder, to make entries in
    char separator;

    std::string text(std::string_view below) const {
        std::string s = root + std::string(below);
        for (std::size_t i = root.size(); i < s.size(); ++i) {
            if (s[i] == '/') s[i] = separator;
        }
        return s;
    }
    // The row's line with "@" as the root and its separators the floor's.
    std::string line(std::string_view written) const {
        std::string s;
        for (const char c : written) {
            if (c == '@') {
                s += root;
            } else {
                s += c == '/' ? separator : c;
            }
        }
        return s;
    }
};

void make(const fs::path& at, Made made) {
    fs::create_directories(at.parent_path());
    const auto write = [&](const std::string& bytes) {
        std::ofstream(at, std::ios::binary) << bytes;
    };
    switch (made) {
        case Made::Program:
        case Made::Unzipped:
            write(test::windowsProgram());
            break;
        case Made::Script:
            write("#!/bin/sh\nexit 0\n");
            break;
        case Made::Empty:
            write("");
            break;
        case Made::DosOnly:
            write("MZ" + std::string(100, '\0'));
            break;
        case Made::Folder:
            fs::create_directories(at);
            break;
        case Made::Fifo:
#ifndef _WIN32
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0) << at;
#endif
            break;
    }
#ifndef _WIN32
    if (made == Made::Program) fs::permissions(at, fs::perms::owner_all, fs::perm_options::add);
#endif
}

std::string missingReason() {
#ifdef _WIN32
    return "";  // the system's words, which only need to be there
#else
    return std::strerror(ENOENT);
#endif
}

// The PATH of the process, with `first` put before it while the check runs.
class PathWith {
  public:
    explicit PathWith(const std::string& first) {
        const char* now = std::getenv("PATH");
        saved_ = now ? now : "";
#ifdef _WIN32
        ::SetEnvironmentVariableW(L"PATH", wide(first + ";" + saved_).c_str());
#else
        ::setenv("PATH", (first + ":" + saved_).c_str(), 1);
#endif
    }
    ~PathWith() {
#ifdef _WIN32
        ::SetEnvironmentVariableW(L"PATH", wide(saved_).c_str());
#else
        ::setenv("PATH", saved_.c_str(), 1);
#endif
    }
    PathWith(const PathWith&) = delete;
    PathWith& operator=(const PathWith&) = delete;

  private:
    std::string saved_;
};

void check(const Floor& floor, const Row& row) {
    SCOPED_TRACE(std::string(floor.name) + ": " + row.what);
    std::error_code ec;
    fs::remove_all(floor.disk, ec);
    for (const Entry& e : row.entries) make(floor.disk / e.path, e.made);
    std::optional<PathWith> path;
    if (row.onPath) path.emplace((floor.disk / "bin").string());
#ifdef _WIN32
    const Expect& expect = row.windows ? *row.windows : row.expect;
#else
    const Expect& expect = row.expect;
#endif
    const std::string own = floor.text(row.own);
    const auto found = makeNativeSystem()->findProgram(floor.line(row.line), own, own);
    if (expect.runs) {
        ASSERT_TRUE(found.ok()) << found.failure().subject << ": " << found.failure().reason;
        EXPECT_TRUE(fs::equivalent(fs::path(found.value().file), floor.disk / expect.runs, ec))
            << found.value().file;
        return;
    }
    ASSERT_FALSE(found.ok()) << found.value().file;
    const Failure& f = found.failure();
    const bool rooted = std::string_view(row.line).find('@') != std::string_view::npos;
    EXPECT_EQ(f.subject, rooted ? floor.text(expect.subject) : std::string(expect.subject));
    if (expect.reason == std::string_view(kMissing)) {
        EXPECT_EQ(f.cause, Cause::NotFound) << f.reason;
        if (missingReason().empty()) {
            EXPECT_FALSE(f.reason.empty());
        } else {
            EXPECT_EQ(f.reason, missingReason());
        }
    } else {
        EXPECT_EQ(f.reason, expect.reason);
        if (expect.reason == std::string_view("does not exist")) {
            EXPECT_EQ(f.cause, Cause::NoFolder);
        }
    }
}

#ifdef _WIN32

TEST(ProgramLookupTable, OnTheWindowsEditionsDrive) {
    const Floor floor{"Windows", "c:\\obrisk-lookup\\", fs::path("c:\\obrisk-lookup"), '\\'};
    for (const Row& row : rows()) {
        if (row.onWindows) check(floor, row);
    }
    std::error_code ec;
    fs::remove_all(floor.disk, ec);
}

#else

class ProgramLookupTable : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "obrisk-lookup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        tmp_ = fs::canonical(pattern);
        // A Wine prefix of the test's own, its drive C: a link as Wine makes it.
        const fs::path prefix = tmp_ / "prefix";
        fs::create_directories(prefix / "dosdevices");
        fs::create_directories(prefix / "drive_c");
        std::ofstream(prefix / "system.reg") << "WINE REGISTRY Version 2\n";
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
        const char* was = std::getenv("WINEPREFIX");
        if (was) prefix_ = was;
        ::setenv("WINEPREFIX", prefix.c_str(), 1);
    }
    void TearDown() override {
        if (prefix_) {
            ::setenv("WINEPREFIX", prefix_->c_str(), 1);
        } else {
            ::unsetenv("WINEPREFIX");
        }
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }
    fs::path tmp_;
    std::optional<std::string> prefix_;
};

TEST_F(ProgramLookupTable, OnLinuxPaths) {
    const Floor floor{"Linux", (tmp_ / "t").string() + "/", tmp_ / "t", '/'};
    for (const Row& row : rows()) check(floor, row);
}

TEST_F(ProgramLookupTable, OnAWineDrive) {
    const Floor floor{"Wine drive", "c:\\t\\", tmp_ / "prefix/drive_c/t", '\\'};
    for (const Row& row : rows()) check(floor, row);
}

#endif

}  // namespace
}  // namespace obrisk
