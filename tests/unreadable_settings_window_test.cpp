// The main window on a settings file it cannot read: told once at load, and nothing written over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "recording_system.h"
#include "settings/ini_file_store.h"
#include "temp_dir.h"
#include "windows/qt/main_window.h"
#include "windows/qt/option_combo_box.h"
#include "windows/qt/wrap_check_box.h"

namespace obrisk {
namespace {

TEST(UnreadableSettings, AreToldOnceAtLoadAndLeftAsTheyAre) {
    test::TempDir tmp;
    // A folder where the file should be reads as an I/O failure, for root as for anyone.
    const auto file = tmp.path() / "Obrisk2" / "Obrisk2.conf";
    std::filesystem::create_directories(file);
    IniFileStore store(file);
    RecordingSystem system;
    std::vector<std::string> told;
    Form1 f(store, system, [&](QWidget*, const QString& t) { told.push_back(t.toStdString()); });
    f.Form_Load();
    f.show();
    QTest::mouseClick(f.dmflags.at(1), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "The settings in " + file.string() + " could not be read: Is a directory");
    EXPECT_EQ(f.cmbMap->count(), 55);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

}  // namespace
}  // namespace obrisk
