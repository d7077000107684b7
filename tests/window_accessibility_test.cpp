// What a screen reader is told about the windows: names, values, labels and roles.
#include <QAccessible>

#include "window_fixture.h"

namespace obrisk {
namespace {

using test::WindowTest;

bool labelledBy(QWidget* w, QWidget* label) {
    QAccessibleInterface* target = QAccessible::queryAccessibleInterface(label);
    for (const auto& [other, relation] :
         QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label)) {
        if (other == target) return true;
    }
    return false;
}

TEST_F(WindowTest, ScreenReadersGetTheNamesValuesAndLabels) {
    Form1& f = open();
    Form2& m = mapManager();
    const struct {
        QWidget* control;
        const char* name;
        QWidget* label;  // nullptr: it has none
    } cases[] = {
        {f.cmbMap, "Map", f.Frame2},
        {f.cmbBotNum, "# of Bots", f.Frame6},
        {f.cmbBotSkill, "Bot Skill", f.Frame3},
        {f.cmbTimeL, "TimeLimit", f.Frame9},
        {f.cmbFragL, "FragLimit", f.Frame10},
        {f.Combo1, "Players per Team", f.Label2},
        {f.txtPath, "Quake II Directory", f.Frame1},
        {f.txtComLine, "Current Command Line", f.Frame4},
        {m.txtNewMap, "Map Name", m.Label1},
        {m.Map2Remove, "Map to Remove", nullptr},
        {f.Frame7, "Teamplay", f.Frame5},
        {f.Frame11, "CTF options", f.Frame8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), c.name);
        if (c.label) {
            EXPECT_TRUE(labelledBy(c.control, c.label));
        }
    }
    EXPECT_TRUE(labelledBy(f.Combo1, f.Frame7));

    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(f.cmbMap);
    EXPECT_EQ(map->role(), QAccessible::ComboBox);
    EXPECT_EQ(map->text(QAccessible::Value), "base1");
    EXPECT_TRUE(map->state().editable);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.cmbBotSkill)->text(QAccessible::Value), "1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&m)->role(), QAccessible::Window);
}

}  // namespace
}  // namespace obrisk
