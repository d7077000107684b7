// The map manager in native controls: built from its description, opened once, its focus and
// keys, and its buttons reaching the shared procedures.
#include <string>

#include "support/win32_window_fixture.h"

namespace obrisk::test {
namespace {

class Win32MapManagerTest : public Win32WindowTest {
  protected:
    win32::Form2Window& open() {
        command(C::Command2, BN_CLICKED);
        win32::pumpMessages();
        return *form->mapManager();
    }
    static HWND in(win32::Form2Window& w, M id) { return w.form().control(id); }
    void click(win32::Form2Window& w, M id) {
        ::SendMessageW(in(w, id), BM_CLICK, 0, 0);
        win32::pumpMessages();
    }
};

TEST_F(Win32MapManagerTest, ItsControlsStandAsDescribedInAnOrdinaryFrame) {
    win32::Form2Window& manager = open();
    const HWND window = manager.form().window();
    const int dpi = manager.form().dpi();
    for (const auto& c : forms::form2().controls) {
        if (c.kind == forms::ControlKind::Line) continue;
        SCOPED_TRACE(std::string(c.name));
        const HWND h = in(manager, c.id);
        ASSERT_NE(h, nullptr);
        RECT r{};
        ::GetWindowRect(h, &r);
        ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, forms::pixels(c.at.left, dpi));
        EXPECT_EQ(r.top, forms::pixels(c.at.top, dpi));
        EXPECT_EQ(r.right - r.left, forms::pixels(c.at.width, dpi));
        EXPECT_EQ(r.bottom - r.top, forms::pixels(c.at.height, dpi));
        EXPECT_EQ(narrow(win32::windowText(h)), c.caption);
    }
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(::GetMenu(window), nullptr);
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, forms::pixels(2604, dpi));
    EXPECT_EQ(client.bottom, forms::pixels(2628, dpi));
    EXPECT_EQ(narrow(win32::windowText(window)), "Add/Remove Map");
}

TEST_F(Win32MapManagerTest, OpensWithTheFocusInTheNameBoxAndTabsInItsOrder) {
    win32::Form2Window& manager = open();
    EXPECT_EQ(::GetFocus(), in(manager, M::txtNewMap));
    std::vector<HWND> order;
    for (int i = 0; i < 4; ++i) {
        key(::GetFocus(), VK_TAB);
        order.push_back(::GetFocus());
    }
    EXPECT_EQ(order, (std::vector<HWND>{in(manager, M::cmdAddMap), in(manager, M::Map2Remove),
                                        in(manager, M::Command1), in(manager, M::txtNewMap)}));
    // Enter in a text box starts nothing.
    const int writes = store.writes;
    type(in(manager, M::txtNewMap), L"dm1");
    key(in(manager, M::txtNewMap), VK_RETURN);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(store.writes, writes);
}

}  // namespace
}  // namespace obrisk::test
