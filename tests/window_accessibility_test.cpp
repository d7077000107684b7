// What a screen reader is told about the windows: names, values, labels and roles.
#include <QAccessible>

#include "support/window_fixture.h"

namespace obrisk {
namespace {

using test::WindowTest;
using C = forms::Form1Control;
using C2 = forms::Form2Control;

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
        {f.control<OptionComboBox>(C::cmbMap), "Map", f.control<ClassicFrame>(C::Frame2)},
        {f.control<OptionComboBox>(C::cmbBotNum), "# of Bots", f.control<ClassicFrame>(C::Frame6)},
        {f.control<OptionComboBox>(C::cmbBotSkill), "Bot Skill",
         f.control<ClassicFrame>(C::Frame3)},
        {f.control<OptionComboBox>(C::cmbTimeL), "TimeLimit", f.control<ClassicFrame>(C::Frame9)},
        {f.control<OptionComboBox>(C::cmbFragL), "FragLimit", f.control<ClassicFrame>(C::Frame10)},
        {f.control<OptionComboBox>(C::Combo1), "Players per Team", f.control<QLabel>(C::Label2)},
        {f.control<TextBox>(C::txtPath), "Quake II Directory", f.control<ClassicFrame>(C::Frame1)},
        {f.control<CommandLineBox>(C::txtComLine), "Current Command Line",
         f.control<ClassicFrame>(C::Frame4)},
        {m.control<QLineEdit>(C2::txtNewMap), "Map Name", m.control<QLabel>(C2::Label1)},
        {m.control<QLineEdit>(C2::Map2Remove), "Map to Remove", nullptr},
        {f.control<ClassicFrame>(C::Frame7), "Teamplay", f.control<ClassicFrame>(C::Frame5)},
        {f.control<ClassicFrame>(C::Frame11), "CTF options", f.control<ClassicFrame>(C::Frame8)},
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
    EXPECT_TRUE(
        labelledBy(f.control<OptionComboBox>(C::Combo1), f.control<ClassicFrame>(C::Frame7)));

    QAccessibleInterface* map =
        QAccessible::queryAccessibleInterface(f.control<OptionComboBox>(C::cmbMap));
    EXPECT_EQ(map->role(), QAccessible::ComboBox);
    EXPECT_EQ(map->text(QAccessible::Value), "base1");
    EXPECT_TRUE(map->state().editable);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.control<OptionComboBox>(C::cmbBotSkill))
                  ->text(QAccessible::Value),
              "1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&m)->role(), QAccessible::Window);
}

}  // namespace
}  // namespace obrisk
