// The Installed Maps window in native controls: a dialog's frame owned by the main window, modal
// over it, its names told to screen readers, its message box its own, and a list that scrolls
// sideways to a long title.
#include <memory>
#include <string>

#include "support/game_fixture.h"
#include "support/win32_ui_fiber.h"
#include "support/win32_window_fixture.h"

namespace obrisk::test {
namespace {

using I = forms::InstalledMapsControl;

class Win32InstalledMapsTest : public Win32WindowTest {
  protected:
    void SetUp() override {
        system.reader = files_.get();
        dir.put("baseq2/maps/duel.bsp", bspWith("Duel"));
        dir.put("baseq2/maps/long.bsp", bspWith(std::string(120, 'W')));
        ASSERT_TRUE(store.WriteSetting(kAppName, kPathSection, kPathKey, dir.str() + "\\").ok());
        Win32WindowTest::SetUp();
    }
    void TearDown() override {
        // A window left open ends its loop before the main window goes.
        for (int tries = 0; tries < 3 && form->installedMaps(); ++tries) {
            ::PostMessageW(maps().window(), WM_CLOSE, 0, 0);
            resume();
        }
        Win32WindowTest::TearDown();
    }
    // File > Installed Maps...; returns while the window waits for input.
    void open() {
        UiFiber::instance().run([this] {
            ::SendMessageW(form->form().window(), WM_COMMAND,
                           win32::kFirstControlId + static_cast<int>(C::mnuFileMaps), 0);
            win32::pumpMessages();
        });
        ASSERT_NE(form->installedMaps(), nullptr);
    }
    static void resume() { UiFiber::instance().run(win32::pumpMessages); }
    win32::NativeForm<I>& maps() { return form->installedMaps()->form(); }

    ScratchFolder dir;

  private:
    std::unique_ptr<FileReader> files_ = makeNativeFileReader();
};

TEST_F(Win32InstalledMapsTest, ADialogFrameModalOverTheMainWindowWithItsNamesTold) {
    open();
    const HWND window = maps().window();
    EXPECT_EQ(::GetWindow(window, GW_OWNER), form->form().window());
    EXPECT_FALSE(::IsWindowEnabled(form->form().window()));
    EXPECT_EQ(::GetFocus(), maps().control(I::lstMaps));
    EXPECT_EQ(narrow(win32::windowText(window)), "Installed Maps");
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, forms::pixels(7200, maps().dpi()));
    EXPECT_EQ(client.bottom, forms::pixels(4452, maps().dpi()));
    EXPECT_EQ(annotations.names[maps().control(I::lstMaps)], "Installed Maps");
    EXPECT_TRUE(
        annotations.labels.contains({maps().control(I::lstMaps), maps().control(I::Label1)}));

    // Escape clicks Close: the main window is enabled and active again.
    key(maps().control(I::lstMaps), VK_ESCAPE);
    resume();
    EXPECT_EQ(form->installedMaps(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(form->form().window()));
    EXPECT_EQ(::GetActiveWindow(), form->form().window());
}

TEST_F(Win32InstalledMapsTest, TheListScrollsSidewaysToItsLongestLine) {
    open();
    const HWND list = maps().control(I::lstMaps);
    RECT inside{};
    ::GetClientRect(list, &inside);
    EXPECT_GT(::SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), inside.right);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(::GetScrollBarInfo(list, OBJID_HSCROLL, &bar));
    EXPECT_FALSE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE) << "its sideways bar shows";
}

TEST_F(Win32InstalledMapsTest, AddTellsInABoxOwnedByTheWindow) {
    open();
    key(maps().control(I::lstMaps), VK_RETURN);  // the first map, duel, picked at the start
    resume();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].owner, maps().window());
    EXPECT_EQ(messages[0].text, "duel has been added  to the Map drop down list1 is what n is");
    EXPECT_EQ(messages[0].title, std::string(forms::kApplicationTitle));
    EXPECT_EQ(store.ReadSetting(kAppName, kMapListSection, "List1", ""), "duel");
}

}  // namespace
}  // namespace obrisk::test
