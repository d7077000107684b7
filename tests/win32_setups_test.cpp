// The setups windows in native controls: a dialog's frame owned by the main window, modal over
// it, with Enter on the default button, Escape on the cancel button, the name box's limit and
// the list box's styles.
#include <string>

#include "settings/setup_catalogue.h"
#include "support/win32_system_box.h"
#include "support/win32_ui_fiber.h"
#include "support/win32_window_fixture.h"
#include "windows/win32/message_box.h"

namespace obrisk::test {
namespace {

using S = forms::SaveSetupControl;
using L = forms::SetupsControl;

class Win32SetupsTest : public Win32WindowTest {
  protected:
    void TearDown() override {
        // A window left open ends its loop before the main window goes.
        for (int tries = 0; tries < 3 && (form->saveSetup() || form->setups()); ++tries) {
            const HWND open = form->saveSetup() ? form->saveSetup()->form().window()
                                                : form->setups()->form().window();
            ::PostMessageW(open, WM_CLOSE, 0, 0);
            resume();
        }
        Win32WindowTest::TearDown();
    }
    // The menu entry chosen; returns while the window it opens waits for input.
    void choose(C entry) {
        UiFiber::instance().run([this, entry] {
            ::SendMessageW(form->form().window(), WM_COMMAND,
                           win32::kFirstControlId + static_cast<int>(entry), 0);
            win32::pumpMessages();
        });
    }
    // The modal loop given what the scenario queued.
    static void resume() { UiFiber::instance().run(win32::pumpMessages); }
    win32::NativeForm<S>& saveSetup() { return form->saveSetup()->form(); }
    win32::NativeForm<L>& setups() { return form->setups()->form(); }
    static DWORD styleOf(HWND w) { return static_cast<DWORD>(::GetWindowLongPtrW(w, GWL_STYLE)); }
    static DWORD exStyleOf(HWND w) {
        return static_cast<DWORD>(::GetWindowLongPtrW(w, GWL_EXSTYLE));
    }
};

TEST_F(Win32SetupsTest, SaveSetupAsIsADialogFrameModalOverTheMainWindow) {
    choose(C::mnuFileSaveAs);
    ASSERT_NE(form->saveSetup(), nullptr);
    const HWND window = saveSetup().window();
    EXPECT_EQ(::GetWindow(window, GW_OWNER), form->form().window());
    EXPECT_FALSE(::IsWindowEnabled(form->form().window()));
    EXPECT_EQ(::GetActiveWindow(), window);
    EXPECT_EQ(::GetFocus(), saveSetup().control(S::txtName));
    const DWORD style = styleOf(window);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(exStyleOf(window) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(::GetClassLongPtrW(window, GCLP_HICON), 0) << "a dialog's frame shows no icon";
    HMENU system = ::GetSystemMenu(window, FALSE);
    EXPECT_EQ(::GetMenuState(system, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(::GetMenuState(system, SC_MINIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(::GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, forms::pixels(3600, saveSetup().dpi()));
    EXPECT_EQ(client.bottom, forms::pixels(1404, saveSetup().dpi()));
    EXPECT_EQ(narrow(win32::windowText(window)), "Save Setup As");
    EXPECT_EQ(::SendMessageW(saveSetup().control(S::txtName), EM_GETLIMITTEXT, 0, 0),
              static_cast<LRESULT>(kLongestSetupName));

    // Escape clicks Cancel: the window goes, and the main window is enabled and active again.
    const HWND before = hwnd(C::Command1);
    key(saveSetup().control(S::txtName), VK_ESCAPE);
    resume();
    EXPECT_EQ(form->saveSetup(), nullptr);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(::IsWindowEnabled(form->form().window()));
    EXPECT_EQ(::GetActiveWindow(), form->form().window());
    EXPECT_EQ(::GetFocus(), before);
    EXPECT_TRUE(SetupCatalogue(store).Names().empty());
}

TEST_F(Win32SetupsTest, EnterInTheNameBoxClicksOkButOnCancelClicksCancel) {
    choose(C::mnuFileSaveAs);
    ASSERT_NE(form->saveSetup(), nullptr);
    key(saveSetup().control(S::txtName), VK_TAB);
    key(saveSetup().control(S::txtName), VK_TAB);
    ASSERT_EQ(::GetFocus(), saveSetup().control(S::cmdCancel));
    key(::GetFocus(), VK_RETURN);
    resume();
    EXPECT_EQ(form->saveSetup(), nullptr);
    EXPECT_TRUE(SetupCatalogue(store).Names().empty());

    choose(C::mnuFileSaveAs);
    ASSERT_NE(form->saveSetup(), nullptr);
    type(saveSetup().control(S::txtName), L"duel");
    key(saveSetup().control(S::txtName), VK_RETURN);
    resume();
    EXPECT_EQ(form->saveSetup(), nullptr);
    EXPECT_EQ(SetupCatalogue(store).Names(), std::vector<std::string>{"duel"});
    EXPECT_TRUE(::IsWindowEnabled(form->form().window()));
}

TEST_F(Win32SetupsTest, ReplacingAsksYesOrNoOwnedByTheWindowWithTheTitle) {
    ASSERT_TRUE(SetupCatalogue(store).Save("duel", "v=1;").ok());
    choose(C::mnuFileSaveAs);
    ASSERT_NE(form->saveSetup(), nullptr);
    type(saveSetup().control(S::txtName), L"duel");
    key(saveSetup().control(S::txtName), VK_RETURN);
    resume();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].owner, saveSetup().window());
    EXPECT_EQ(questions[0].text, "Replace the setup \"duel\"?");
    EXPECT_EQ(questions[0].title, std::string(forms::kApplicationTitle));
    EXPECT_EQ(::GetFocus(), saveSetup().control(S::txtName));  // No: the window stays
    EXPECT_EQ(SetupCatalogue(store).OptionsOf("duel"), "v=1;");
}

TEST_F(Win32SetupsTest, SetupsListsUnsortedInAListBoxAndEnterLoadsThePickedOne) {
    ASSERT_TRUE(SetupCatalogue(store).Save("zeta", "v=1;").ok());
    ASSERT_TRUE(SetupCatalogue(store).Save("alpha", "v=1;").ok());
    choose(C::mnuFileSetups);
    ASSERT_NE(form->setups(), nullptr);
    const HWND list = setups().control(L::lstSetups);
    EXPECT_EQ(::GetFocus(), list);
    wchar_t name[16];
    ::GetClassNameW(list, name, 16);
    EXPECT_STREQ(name, L"ListBox");
    const DWORD style = styleOf(list);
    EXPECT_TRUE(style & LBS_NOTIFY);
    EXPECT_FALSE(style & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_FALSE(::IsWindowEnabled(form->form().window()));

    // Down picks an item; Enter in the list clicks Load, and the window stays.
    key(list, VK_DOWN);
    EXPECT_NE(::SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    key(list, VK_RETURN);
    resume();
    ASSERT_NE(form->setups(), nullptr);
    EXPECT_EQ(::GetFocus(), list);

    // Delete asks, No keeps it; Escape clicks Close.
    ::SendMessageW(setups().control(L::cmdDelete), BM_CLICK, 0, 0);
    resume();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].owner, setups().window());
    EXPECT_EQ(SetupCatalogue(store).Names().size(), 2u);
    key(list, VK_ESCAPE);
    resume();
    EXPECT_EQ(form->setups(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(form->form().window()));
    EXPECT_EQ(::GetActiveWindow(), form->form().window());
}

TEST(Win32QuestionBox, YesAndNoWithNoTheDefaultNoIconTheTitleAndModalToItsWindow) {
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    ShownBox seen;
    bool yes = false;
    ProbeSystemBox(seen, owner, L"Obrisk Launch 1.0", IDYES, [&] {
        yes = win32::systemQuestionBox(owner, L"Replace the setup?", L"Obrisk Launch 1.0");
    });
    ::DestroyWindow(owner);
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(yes);
    EXPECT_TRUE(seen.ownerDisabled) << "modal to its window";
    EXPECT_EQ(seen.buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(seen.byDefault, IDNO) << "No the default";
    EXPECT_FALSE(seen.iconShown);
    EXPECT_EQ(seen.text, "Replace the setup?");
}

}  // namespace
}  // namespace obrisk::test
