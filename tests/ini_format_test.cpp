// The store's INI form against QSettings itself, both ways, over a table of odd values: what the
// store writes QSettings reads, what QSettings writes the store reads, and the bytes agree.
#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <string>
#include <vector>

#include "odd_setting_values.h"
#include "settings/ini_codec.h"
#include "settings/ini_file_store.h"
#include "temp_dir.h"

namespace obrisk {
namespace {

QString qt(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

TEST(IniFormat, TheStoreAndQSettingsReadEachOthersValues) {
    test::TempDir tmp;
    int i = 0;
    for (const std::string& v : test::oddSettingValues()) {
        SCOPED_TRACE(v.substr(0, 40));
        ++i;
        // The store writes, QSettings reads.
        const auto ours = tmp.path() / ("ours" + std::to_string(i) + ".conf");
        IniFileStore store(ours);
        ASSERT_TRUE(store.WriteSetting("Obrisk2", "MapList", "List1", v).ok());
        {
            QSettings q(qt(ours.string()), QSettings::IniFormat);
            EXPECT_EQ(q.value("MapList/List1").toString().toStdString(), v);
            EXPECT_EQ(q.status(), QSettings::NoError);
        }
        // QSettings drops a leading byte-order mark on the way in; the store keeps it.
        if (v.find("\xEF\xBB\xBF") != std::string::npos) continue;
        // QSettings writes, the store reads; the line is the one the store writes.
        const auto theirs = tmp.path() / ("theirs" + std::to_string(i) + ".conf");
        {
            QSettings q(qt(theirs.string()), QSettings::IniFormat);
            q.setValue("MapList/List1", qt(v));
            q.sync();
        }
        EXPECT_EQ(IniFileStore(theirs).ReadSetting("Obrisk2", "MapList", "List1", "<absent>"), v);
        EXPECT_EQ(test::readFile(theirs), test::readFile(ours));
        EXPECT_EQ(test::readFile(theirs), "[MapList]\nList1=" + ini::EncodeValue(v) + "\n");
    }
}

TEST(IniFormat, AFileQSettingsWroteStaysItsOwnAfterAnEdit) {
    test::TempDir tmp;
    const auto file = tmp.path() / "Obrisk2.conf";
    {
        QSettings q(qt(file.string()), QSettings::IniFormat);
        q.setValue("Path/pth", "c:\\quake2\\");
        for (int i = 1; i <= 35; ++i)
            q.setValue("MapList/List" + QString::number(i), "m, " + QString::number(i));
        q.sync();
    }
    const std::string before = test::readFile(file);
    IniFileStore store(file);
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "d:\\q2\\").ok());
    ASSERT_TRUE(store.WriteSetting("Obrisk2", "Path", "pth", "c:\\quake2\\").ok());
    EXPECT_EQ(test::readFile(file), before);
    QSettings q(qt(file.string()), QSettings::IniFormat);
    EXPECT_EQ(q.value("MapList/List35").toString(), "m, 35");
}

}  // namespace
}  // namespace obrisk
