// The main window on a settings file it cannot read: told once at load, and nothing written over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "settings/ini_file_store.h"
#include "support/recording_system.h"
#include "support/temp_dir.h"
#include "windows/qt/main_window.h"
#include "windows/qt/option_combo_box.h"
#include "windows/qt/wrap_check_box.h"

namespace obrisk {
namespace {

using C = forms::Form1Control;

TEST(UnreadableSettings, AreToldOnceAtLoadAndLeftAsTheyAre) {
    test::TempDir tmp;
    const auto file = tmp.path() / "Obrisk2" / "Obrisk2.conf";
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const auto& f) { std::filesystem::create_directories(f); },
         "it is not a regular file but a directory"},
        {"a FIFO", [](const auto& f) { ::mkfifo(f.c_str(), 0600); },
         "it is not a regular file but a FIFO"},
        {"a link to a FIFO",
         [](const auto& f) {
             ::mkfifo((f.string() + ".fifo").c_str(), 0600);
             std::filesystem::create_symlink(f.filename().string() + ".fifo", f);
         },
         "it is not a regular file but a FIFO"},
        {"a huge file", [](const auto& f) { std::filesystem::resize_file(f, 100 << 20); },
         "it is larger than 16 MB, too large to be the launcher's settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        if (std::string(c.what) == "a huge file") test::writeFile(file, "");
        c.make(file);
        const auto kind = std::filesystem::symlink_status(file).type();
        IniFileStore store(file);
        RecordingSystem system;
        std::vector<std::string> told;
        Form1 f(store, system,
                [&](QWidget*, const QString& t) { told.push_back(t.toStdString()); });
        f.Form_Load();
        f.show();
        QTest::mouseClick(f.control<WrapCheckBox>(*forms::dmflagsControl(1)), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], "The settings in " + file.string() + " could not be read: " + c.reason);
        EXPECT_EQ(f.control<OptionComboBox>(C::cmbMap)->count(), 55);
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);  // nothing written over
    }
}

}  // namespace
}  // namespace obrisk
