// The program lookup's rule on a made-up set of places: which candidate runs, which folder it is
// looked for in, and what a failure names.
#include "platform/program_lookup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace obrisk {
namespace {

// Entries by path; a file is runnable unless `cannot` gives its reason. Every folder above an
// entry is there, and those in `folders`.
class FakePlaces final : public ProgramPlaces {
  public:
    std::map<std::string, EntryKind> entries;
    std::map<std::string, std::string> cannot;
    std::set<std::string> folders, onPath;
    std::vector<std::string> asked;  // every file whose kind was asked

    std::vector<std::size_t> separators(std::string_view line) const override {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '/' || line[i] == '\\') at.push_back(i);
        }
        return at;
    }
    bool isFolder(std::string_view folder) override {
        if (folders.count(std::string(folder))) return true;
        for (const auto& [path, kind] : entries) {
            if (path.size() > folder.size() && path.starts_with(folder)) return true;
        }
        return false;
    }
    std::optional<Failure> unreachable(std::string_view folder) override {
        const Result<EntryKind> why = kindOf(std::string(folder));
        if (why.ok() || why.failure().cause == Cause::NotFound ||
            why.failure().cause == Cause::Other)
            return std::nullopt;
        return why.failure();
    }
    std::string fileOf(std::string_view name) override { return std::string(name); }
    Result<EntryKind> kindOf(const std::string& file) override {
        asked.push_back(file);
        const auto it = entries.find(file);
        if (it == entries.end()) {
            return Result<EntryKind>::failure(file, "No such file or directory", Cause::NotFound);
        }
        return it->second;
    }
    Result<std::string> runnable(const std::string& file, EntryKind kind) override {
        if (kind == EntryKind::Folder) return Result<std::string>::failure(file, "is a folder");
        if (cannot.count(file)) return Result<std::string>::failure(file, cannot.at(file));
        return "/run" + file;
    }
    Result<std::string> search(std::string_view name) override {
        if (onPath.count(std::string(name))) return "/usr/bin/" + std::string(name);
        return Result<std::string>::failure(std::string(name), "no such program on PATH",
                                            Cause::NotFound);
    }
};

constexpr EntryKind kFile = EntryKind::File;

TEST(ProgramLookup, TheLongestCandidateInItsFolderRunsAndNoShorterOneIsTried) {
    struct Case {
        const char* what;
        std::map<std::string, EntryKind> entries;
        std::map<std::string, std::string> cannot;
        const char* line;
        const char* own;
        const char* runs;     // the file started, or none
        const char* subject;  // else the failure's subject and reason
        const char* reason;
    };
    const Case cases[] = {
        {"the game beside a planted program",
         {{"/g/my games/q2/quake2", kFile}, {"/g/my", kFile}},
         {},
         "/g/my games/q2/quake2 +map x",
         "",
         "/run/g/my games/q2/quake2",
         "",
         ""},
        {"the game without its execute bit",
         {{"/g/my games/q2/quake2", kFile}, {"/g/my", kFile}},
         {{"/g/my games/q2/quake2", "Permission denied"}},
         "/g/my games/q2/quake2 +map x",
         "",
         nullptr,
         "/g/my games/q2/quake2",
         "Permission denied"},
        {"the game missing from its folder",
         {{"/g/my games/q2/readme", kFile}, {"/g/my", kFile}},
         {},
         "/g/my games/q2/quake2 +map x",
         "",
         nullptr,
         "/g/my games/q2/quake2",
         "No such file or directory"},
        {"its folder missing: the shortest candidate below the deepest folder there",
         {{"/g/my games/other", kFile}, {"/g/my", kFile}},
         {},
         "/g/my games/q2/quake2 +map x",
         "",
         nullptr,
         "/g/my games/q2/quake2",
         "No such file or directory"},
        {"a drive path missing its game",
         {{"c:\\my games\\q2\\x.cfg", kFile}, {"c:\\my.exe", kFile}},
         {},
         "c:\\my games\\q2\\quake2.exe +map x",
         "",
         nullptr,
         "c:\\my games\\q2\\quake2.exe",
         "No such file or directory"},
        {"a FIFO in the game's place",
         {{"/g/q2/quake2", EntryKind::Fifo}},
         {{"/g/q2/quake2", "is a FIFO"}},
         "/g/q2/quake2 +map x",
         "",
         nullptr,
         "/g/q2/quake2",
         "is a FIFO"},
        {"a longer candidate that names a folder",
         {{"/g/q2/quake2 +map", EntryKind::Folder}, {"/g/q2/quake2", kFile}},
         {},
         "/g/q2/quake2 +map x",
         "",
         nullptr,
         "/g/q2/quake2 +map",
         "is a folder"},
        {"the Quake II directory's folder missing",
         {{"c:\\my.exe", kFile}},
         {},
         "c:\\my games\\q2\\quake2.exe +map x",
         "c:\\my games\\q2\\",
         nullptr,
         "c:\\my games\\q2\\",
         "does not exist"},
        {"the composed line, its later words holding folders",
         {{"c:\\q2\\quake2.exe", kFile}, {"c:\\quake2.exe", kFile}},
         {},
         "c:\\q2\\quake2.exe +set basedir c:\\q2\\ +map x",
         "c:\\q2\\",
         "/runc:\\q2\\quake2.exe",
         "",
         ""},
        {"the directory without its closing separator",
         {{"/g/q2/quake2", kFile}},
         {},
         "/g/q2/quake2 +map x",
         "/g/q2",
         "/run/g/q2/quake2",
         "",
         ""},
        {"quoted: that file alone",
         {{"/g/my", kFile}},
         {},
         "\"/g/my games/quake2\" +map x",
         "",
         nullptr,
         "/g/my games/quake2",
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlaces places;
        places.entries = c.entries;
        places.cannot = c.cannot;
        const auto r = LookUpProgram(c.line, {c.own}, places);
        if (c.runs) {
            ASSERT_TRUE(r.ok()) << r.failure().subject << ": " << r.failure().reason;
            EXPECT_EQ(r.value().file, c.runs);
        } else {
            ASSERT_FALSE(r.ok()) << r.value().file;
            EXPECT_EQ(r.failure().subject, c.subject);
            EXPECT_EQ(r.failure().reason, c.reason);
        }
        for (const std::string& asked : places.asked) {
            EXPECT_NE(asked, "/g/my");  // a shallower candidate is never looked at
            EXPECT_NE(asked, "c:\\my.exe");
        }
    }
}

TEST(ProgramLookup, KeepsTheLineAfterTheProgramAndSearchesANameWithoutAFolder) {
    FakePlaces places;
    places.entries = {{"/g/my q2/quake2", kFile}, {"c:\\q2\\quake2.exe", kFile}};
    places.onPath = {"wine", "notepad.exe"};
    for (const auto& [line, file, named, rest] :
         std::initializer_list<std::tuple<const char*, const char*, const char*, const char*>>{
             {"c:\\q2\\quake2.exe +map \"a b\"", "/runc:\\q2\\quake2.exe", "c:\\q2\\quake2.exe",
              " +map \"a b\""},
             {"\"/g/my q2/quake2\"\t+map x", "/run/g/my q2/quake2", "/g/my q2/quake2", "\t+map x"},
             {"  wine start x", "/usr/bin/wine", "wine", " start x"},
             {"notepad.exe c:\\q2\\obrisk\\readme.txt", "/usr/bin/notepad.exe", "notepad.exe",
              " c:\\q2\\obrisk\\readme.txt"}}) {
        const auto r = LookUpProgram(line, {}, places);
        ASSERT_TRUE(r.ok()) << line;
        EXPECT_EQ(r.value().file, file) << line;
        EXPECT_EQ(r.value().named, named) << line;
        EXPECT_EQ(r.value().rest, rest) << line;
    }
    const auto missing = LookUpProgram("quake2.exe +map x", {}, places);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().subject, "quake2.exe");
    for (const char* empty : {"", "   ", "\t"}) {
        const auto r = LookUpProgram(empty, {}, places);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.failure().reason, "the command line is empty");
    }
}

}  // namespace
}  // namespace obrisk
