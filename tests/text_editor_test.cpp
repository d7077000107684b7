// The editor buttons on Linux: "notepad.exe" and a path open the path in the desktop's
// text/plain application, here a fake one registered in temporary XDG folders.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "launch/launcher.h"
#include "platform/native_system.h"
#include "support/temp_dir.h"

namespace obrisk {
namespace {

class TextEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GIO reads these once per process; each test runs in a process of its own.
        for (const char* var :
             {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
            const auto dir = tmp.path() / var;
            std::filesystem::create_directories(dir);
            ::setenv(var, dir.c_str(), 1);
        }
        ::unsetenv("XDG_CURRENT_DESKTOP");
        ::setenv("HOME", (tmp.path() / "home").c_str(), 1);
        ::unsetenv("WINEPREFIX");
    }
    void registerEditor() {
        const auto editor = tmp.path() / "fake-editor";
        test::writeFile(editor, test::recorderScript(record), true);
        test::writeFile(tmp.path() / "XDG_DATA_HOME/applications/fake-editor.desktop",
                        "[Desktop Entry]\nType=Application\nName=Fake Editor\nExec=" +
                            editor.string() + " %f\nMimeType=text/plain;\n");
        test::writeFile(tmp.path() / "XDG_CONFIG_HOME/mimeapps.list",
                        "[Default Applications]\ntext/plain=fake-editor.desktop\n");
    }
    std::string openedFile() {
        EXPECT_TRUE(test::waitForFile(record)) << "the editor did not start";
        const std::string text = test::readFile(record);
        const std::size_t first = text.find('\n');
        return text.substr(first + 1, text.size() - first - 2);  // the line after the directory
    }
    void TearDown() override {
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }

    test::TempDir tmp;
    std::filesystem::path record = tmp.path() / "record.txt";
    std::unique_ptr<System> system = makeNativeSystem();
};

TEST_F(TextEditorTest, OpensTheNamedFileWhetherOrNotItExists) {
    registerEditor();
    const std::string dir = tmp.str() + "/my quake/";
    test::writeFile(dir + "obrisk\\bots.cfg", "named as it stands\n");
    EXPECT_EQ(OpenInEditor(dir, kBotsFile, *system), "");
    EXPECT_EQ(openedFile(), dir + "obrisk\\bots.cfg");  // the whole rest of the line, one file

    // Neither form there yet: the new file is made in the folder the user meant.
    std::filesystem::remove(record);
    EXPECT_EQ(OpenInEditor(dir, kMapsFile, *system), "");
    EXPECT_EQ(openedFile(), dir + "obrisk/maps.txt");
}

TEST_F(TextEditorTest, AQuakeDirectoryWineCannotPlaceIsReportedAndOpensNothing) {
    registerEditor();
    const std::filesystem::path before = std::filesystem::current_path();
    EXPECT_EQ(OpenInEditor("c:\\quake2\\", kReadmeFile, *system),
              "The Quake II directory \"c:\\quake2\\\" is a Windows path, and there is no Wine "
              "prefix at " +
                  tmp.str() + "/home/.wine (set WINEPREFIX, or install Quake II with Wine).");
    EXPECT_FALSE(test::waitForFile(record, std::chrono::milliseconds(300)));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// As notepad.exe does: missing folders below the directory are the editor's to tell.
TEST_F(TextEditorTest, AMissingFolderStillOpensTheEditorOnThePath) {
    registerEditor();
    const std::filesystem::path drive = tmp.path() / "home/.wine/drive_c";
    std::filesystem::create_directories(tmp.path() / "home/.wine/dosdevices");
    std::filesystem::create_directories(drive);
    std::filesystem::create_directory_symlink("../drive_c",
                                              tmp.path() / "home/.wine/dosdevices/c:");
    const std::pair<std::string, std::string> cases[] = {
        {tmp.str() + "/no such dir/", tmp.str() + "/no such dir/obrisk/readme.txt"},
        {"c:\\nothere\\", drive.string() + "/nothere/obrisk/readme.txt"},
    };
    for (const auto& [dir, opened] : cases) {
        std::filesystem::remove(record);
        EXPECT_EQ(OpenInEditor(dir, kReadmeFile, *system), "") << dir;
        EXPECT_EQ(openedFile(), opened) << dir;
    }
}

TEST_F(TextEditorTest, ADriveLetterOpensTheFileWhereWinesDriveHasIt) {
    registerEditor();
    const auto prefix = tmp.path() / "home/.wine";
    std::filesystem::create_directories(prefix / "dosdevices");
    std::filesystem::create_directories(prefix / "drive_c/Quake2/obrisk");
    std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
    const std::string game = (prefix / "drive_c/Quake2").string();

    EXPECT_EQ(OpenInEditor("c:\\quake2\\", kReadmeFile, *system), "");
    EXPECT_EQ(openedFile(), game + "/obrisk/readme.txt");
    std::filesystem::remove(record);
    // A drive the prefix does not have leads nowhere.
    EXPECT_EQ(OpenInEditor("d:\\quake2\\", kReadmeFile, *system),
              "The Quake II directory \"d:\\quake2\\\" is a Windows path, and Wine's drive D: (" +
                  prefix.string() + "/dosdevices/d:) cannot be used: No such file or directory.");
    EXPECT_FALSE(test::waitForFile(record, std::chrono::milliseconds(300)));
}

TEST_F(TextEditorTest, AChosenPrefixIsTheOneItsDrivesAreTakenFromWhereWineprefixIsNotSet) {
    registerEditor();
    const auto own = tmp.path() / "Games/quake prefix";
    std::filesystem::create_directories(own / "dosdevices");
    std::filesystem::create_directories(own / "drive_c/quake2/obrisk");
    std::filesystem::create_directory_symlink("../drive_c", own / "dosdevices/c:");
    system->useWine({own.string(), ""});
    EXPECT_EQ(OpenInEditor("c:\\quake2\\", kBotsFile, *system), "");
    EXPECT_EQ(openedFile(), (own / "drive_c/quake2/obrisk/bots.cfg").string());
    std::filesystem::remove(record);

    const auto other = tmp.path() / "other";
    std::filesystem::create_directories(other / "dosdevices");
    ::setenv("WINEPREFIX", other.c_str(), 1);
    EXPECT_EQ(OpenInEditor("c:\\quake2\\", kBotsFile, *system),
              "The Quake II directory \"c:\\quake2\\\" is a Windows path, and Wine's drive C: (" +
                  other.string() + "/dosdevices/c:) cannot be used: No such file or directory.");
    ::unsetenv("WINEPREFIX");
}

TEST_F(TextEditorTest, ADirectoryNamedWindowsStyleFindsItsPosixForm) {
    registerEditor();
    const std::string dir = tmp.str() + "\\games\\q2\\";
    std::filesystem::create_directories(tmp.path() / "games" / "q2");
    EXPECT_EQ(OpenInEditor(dir, kBotsFile, *system), "");
    EXPECT_EQ(openedFile(), tmp.str() + "/games/q2/obrisk/bots.cfg");
}

TEST_F(TextEditorTest, AWindowsStylePathFindsTheFileUnderAPosixDirectory) {
    registerEditor();
    const std::string dir = tmp.str() + "/my quake/";
    test::writeFile(dir + "obrisk/readme.txt", "hello\n");
    const std::filesystem::path before = std::filesystem::current_path();
    EXPECT_EQ(OpenInEditor(dir, kReadmeFile, *system), "");
    EXPECT_EQ(openedFile(), dir + "obrisk/readme.txt");
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(TextEditorTest, NoRegisteredEditorIsReported) {
    const std::string dir = tmp.str() + "/";
    EXPECT_EQ(OpenInEditor(dir, kMapsFile, *system),
              "Cannot open \"" + dir +
                  "obrisk\\maps.txt\" in the text editor: no application is "
                  "registered to open text files");
}

}  // namespace
}  // namespace obrisk
