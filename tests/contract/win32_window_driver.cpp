// The windows of the Windows edition, made in this process and driven by the window messages
// the system sends for keys and mouse buttons; run under Wine here.
#include <gtest/gtest.h>

#include <cctype>

#include "contract/window_driver.h"
#include "settings/memory_store.h"
#include "support/game_fixture.h"
#include "support/win32_driver_input.h"
#include "windows/win32/form1_window.h"

namespace obrisk::test {
namespace {

// Steam's key in the registry as the test found it, put back when it ends.
class SteamKey {
  public:
    SteamKey() {
        std::wstring value(1024, L'\0');
        DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (::RegGetValueW(HKEY_CURRENT_USER, kKey, L"SteamPath", RRF_RT_REG_SZ, nullptr,
                           value.data(), &bytes) == ERROR_SUCCESS) {
            value.resize(bytes / sizeof(wchar_t) - 1);
            before_ = std::move(value);
        }
    }
    ~SteamKey() {
        if (!set_) return;
        if (before_) {
            write(*before_);
        } else {
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"SteamPath");
        }
    }
    SteamKey(const SteamKey&) = delete;
    SteamKey& operator=(const SteamKey&) = delete;

    void point(const std::wstring& steam) {
        set_ = true;
        write(steam);
    }

  private:
    static constexpr const wchar_t* kKey = L"Software\\Valve\\Steam";
    static void write(const std::wstring& value) {
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"SteamPath", REG_SZ, value.c_str(),
                                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    std::optional<std::wstring> before_;
    bool set_ = false;
};

class Win32WindowDriver final : public WindowDriver {
  public:
    ~Win32WindowDriver() override { closeModal(); }

    SettingsStore& store() override { return store_; }

    void open() override {
        form_ = std::make_unique<win32::Form1Window>(
            store_, system,
            [this](HWND owner, std::wstring_view text, std::wstring_view) {
                if (duringMessage_) return duringMessage_(owner);
                messages.push_back(narrow(text));
            },
            annotations_, [] {},
            [this](HWND, std::wstring_view text, std::wstring_view) {
                return answer(narrow(text));
            });
        form_->createAndLoad();
        form_->show();
        activate(main());
    }
    void restart() override {
        closeModal();
        form_.reset();
        pump();
        open();
    }
    bool drawAt(int dpi) override {
        if (form_->form().dpi() != dpi) {
            RECT suggested{};
            ::GetWindowRect(main(), &suggested);
            ::SendMessageW(main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                           reinterpret_cast<LPARAM>(&suggested));
            pump();
        }
        return form_->form().dpi() == dpi;
    }

    void runUntil(const std::function<bool()>& done) override {
        while (!done()) {
            pump();
            ::Sleep(5);
        }
    }
    void click(C id, Button button) override { clickOn(inMain(id), button); }
    void click(M id) override { clickOn(inManager(id), Button::Left); }
    void type(C id, std::string_view text) override {
        focus(id);
        typeInto(textField(control(id)), text);
    }
    void type(M id, std::string_view text) override {
        focus(id);
        typeInto(manager().control(id), text);
    }
    void typeOn(std::string_view text) override {
        postChars(::GetFocus(), text);
        pump();
    }
    void paste(C id, std::string_view text) override {
        const std::wstring w = wide(text);
        ASSERT_TRUE(::OpenClipboard(main()));
        ::EmptyClipboard();
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t));
        std::copy_n(w.c_str(), w.size() + 1, static_cast<wchar_t*>(::GlobalLock(memory)));
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_UNICODETEXT, memory);
        ::CloseClipboard();
        focus(id);
        const HWND field = textField(control(id));
        ::SendMessageW(field, EM_SETSEL, 0, -1);
        ::PostMessageW(field, WM_CHAR, 0x16, 1);  // what Ctrl+V types
        pump();
    }
    void press(Key key) override {
        const HWND to = ::GetFocus();
        ASSERT_NE(to, nullptr);
        switch (key) {
            case Key::Enter:
                postKey(to, VK_RETURN);
                break;
            case Key::KeypadEnter:
                postKey(to, VK_RETURN, true);
                break;
            case Key::Escape:
                postKey(to, VK_ESCAPE);
                break;
            case Key::Space:
                postKey(to, VK_SPACE);
                break;
            case Key::Tab:
                postKey(to, VK_TAB);
                break;
            case Key::Up:
                postKey(to, VK_UP, true);
                break;
            case Key::Down:
                postKey(to, VK_DOWN, true);
                break;
        }
        pump();
    }
    void pick(C id, std::string_view item) override {
        const HWND combo = inMain(id);
        const std::wstring w = wide(item);
        const auto at = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(w.c_str()));
        ASSERT_NE(at, CB_ERR) << item;
        // What the box reports when the mouse takes an item from its open list.
        ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        ::SendMessageW(main(), WM_COMMAND,
                       MAKEWPARAM(win32::kFirstControlId + static_cast<int>(id), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo));
        ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        pump();
    }
    void focus(C id) override {
        inMain(id);
        form_->setFocus(id);
        pump();
    }
    void focus(M id) override {
        inManager(id);
        manager().setFocus(id);
        pump();
    }
    void menu(C entry) override {
        onUi([this, entry] {
            ::SendMessageW(main(), WM_COMMAND, win32::kFirstControlId + static_cast<int>(entry), 0);
        });
    }

    void accessKeys(char menu, char entry) override {
        // The menu's own loop reads what waits in the queue: Down, which opens the menu where
        // the bar only stands on it, then the entry's key.
        if (::GetActiveWindow() != front()) activate(front());
        const HWND to = ::GetFocus();
        postKey(to, VK_DOWN, true);
        ::PostMessageW(to, WM_CHAR, static_cast<WPARAM>(std::tolower(entry)), 1);
        onUi([this, menu] {
            ::SendMessageW(front(), WM_SYSCOMMAND, SC_KEYMENU,
                           static_cast<LPARAM>(std::tolower(menu)));
        });
    }
    void messageBoxComesAndGoes() override {
        // The box takes the focus while it is up, as the system's own does.
        duringMessage_ = [](HWND owner) {
            HWND box = ::CreateWindowExW(0, L"BUTTON", L"OK", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20,
                                         owner, nullptr, nullptr, nullptr);
            ::SetFocus(box);
            pump();
            ::DestroyWindow(box);
        };
        onUi([this] { form_->showMessage("a message"); });
        duringMessage_ = nullptr;
        pump();
    }
    void menuOpensAndCloses() override {
        // The menu runs a loop of its own until the two Escapes waiting for it are read.
        postKey(::GetFocus(), VK_ESCAPE);
        postKey(::GetFocus(), VK_ESCAPE);
        onUi([this] { ::SendMessageW(main(), WM_SYSCOMMAND, SC_KEYMENU, 'f'); });
    }
    void activateMain() override { activate(main()); }
    void activateMapManager() override { activate(manager().window()); }
    void closeMain() override {
        ::SendMessageW(main(), WM_CLOSE, 0, 0);
        pump();
    }
    void closeMapManager() override {
        ::SendMessageW(manager().window(), WM_CLOSE, 0, 0);
        pump();
    }

    std::string text(C id) override { return form_->text(id); }
    std::string text(M id) override { return manager().text(id); }
    CheckValue check(C id) override { return form_->checkValue(id); }
    bool visible(C id) override { return ::IsWindowVisible(control(id)); }
    bool enabled(C id) override { return ::IsWindowEnabled(control(id)); }
    std::vector<std::string> items(C id) override {
        const HWND combo = control(id);
        std::vector<std::string> items;
        const auto n = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            std::wstring item(
                static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), L'\0');
            ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            items.push_back(narrow(item));
        }
        return items;
    }
    std::optional<C> focusInMain() override { return focusIn(form_->form(), forms::form1()); }
    std::optional<M> focusInMapManager() override {
        if (!mapManagerOpen()) return std::nullopt;
        return focusIn(manager(), forms::form2());
    }
    bool mainOpen() override { return form_->form().open() && ::IsWindowVisible(main()); }
    bool mapManagerOpen() override {
        return form_->mapManager() && form_->mapManager()->form().open();
    }

    bool fieldShowsWhole(C id, std::string_view text) override {
        const HWND field = textField(control(id));
        RECT r{};
        ::GetClientRect(field, &r);
        const auto margins = static_cast<DWORD>(::SendMessageW(field, EM_GETMARGINS, 0, 0));
        const int room = r.right - r.left - LOWORD(margins) - HIWORD(margins);
        return room >= textWidth(field, text);
    }
    std::vector<std::string> itemsCutInList(C id) override {
        const HWND combo = control(id);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (!::GetComboBoxInfo(combo, &info)) return {"(no list)"};
        ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        pump();
        RECT shown{};
        ::GetClientRect(info.hwndList, &shown);
        ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        pump();
        std::vector<std::string> cut;
        for (const std::string& item : items(id)) {
            // A list item keeps a pixel free on either side of its text.
            if (shown.right - shown.left < textWidth(info.hwndList, item) + 2) cut.push_back(item);
        }
        return cut;
    }

    void click(S id) override { clickOn(in(saveSetup(), id), Button::Left); }
    void click(L id) override { clickOn(in(setups(), id), Button::Left); }
    void type(S id, std::string_view text) override {
        in(saveSetup(), id);
        saveSetup().setFocus(id);
        pump();
        typeInto(saveSetup().control(id), text);
    }
    std::string text(S id) override { return saveSetupOpen() ? saveSetup().text(id) : ""; }
    std::vector<std::string> items(L id) override {
        return setupsOpen() ? listItems(setups().control(id)) : std::vector<std::string>{};
    }
    void select(L id, std::string_view item) override { selectIn(in(setups(), id), item); }
    std::optional<std::string> selected(L id) override {
        if (!setupsOpen()) return std::nullopt;
        return selectedIn(setups().control(id));
    }
    std::optional<S> focusInSaveSetup() override {
        if (!saveSetupOpen()) return std::nullopt;
        return focusIn(saveSetup(), forms::saveSetupForm());
    }
    std::optional<L> focusInSetups() override {
        if (!setupsOpen()) return std::nullopt;
        return focusIn(setups(), forms::setupsForm());
    }
    bool saveSetupOpen() override {
        return form_ && form_->saveSetup() && form_->saveSetup()->form().open() &&
               ::IsWindowVisible(form_->saveSetup()->form().window());
    }
    bool setupsOpen() override {
        return form_ && form_->setups() && form_->setups()->form().open() &&
               ::IsWindowVisible(form_->setups()->form().window());
    }

    void click(I id) override { clickOn(in(installedMaps(), id), Button::Left); }
    std::vector<std::string> items(I id) override {
        return installedMapsOpen() ? listItems(installedMaps().control(id))
                                   : std::vector<std::string>{};
    }
    void select(I id, std::string_view item) override { selectIn(in(installedMaps(), id), item); }
    std::optional<std::string> selected(I id) override {
        if (!installedMapsOpen()) return std::nullopt;
        return selectedIn(installedMaps().control(id));
    }
    std::optional<I> focusInInstalledMaps() override {
        if (!installedMapsOpen()) return std::nullopt;
        return focusIn(installedMaps(), forms::installedMaps());
    }
    bool installedMapsOpen() override {
        return form_ && form_->installedMaps() && form_->installedMaps()->form().open() &&
               ::IsWindowVisible(form_->installedMaps()->form().window());
    }

    PlacedGame placeQuake2() override {
        system.reader = files_.get();
        disk_.put("Steam/steamapps/appmanifest_2320.acf",
                  R"("AppState" { "installdir" "Quake 2" })");
        const std::string game = "Steam/steamapps/common/Quake 2";
        disk_.put(game + "/quake2.exe", peBytes(0x14c));
        disk_.put(game + "/baseq2/pak0.pak", pakWith({"maps/a.bsp", "maps/b.bsp", "maps/c.bsp"}));
        disk_.put(game + "/obrisk/gamex86.dll", peBytes(0x14c));
        const std::string steam = utf8(disk_.at("Steam"));
        steamKey_.point(wide(steam));
        return {steam + "\\steamapps\\common\\Quake 2\\", {}};
    }
    void click(Fi id) override { clickOn(in(find(), id), Button::Left); }
    std::vector<std::string> items(Fi id) override {
        return findOpen() ? listItems(find().control(id)) : std::vector<std::string>{};
    }
    void selectStarting(Fi id, std::string_view start) override {
        const HWND list = in(find(), id);
        const auto at = ::SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(wide(start).c_str()));
        ASSERT_NE(at, LB_ERR) << start;
        ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(at), 0);
        RECT r{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&r));
        const LPARAM middle = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        ::PostMessageW(list, WM_LBUTTONUP, 0, middle);
        pump();
    }
    std::optional<std::string> selected(Fi id) override {
        if (!findOpen()) return std::nullopt;
        const HWND list = find().control(id);
        const auto at = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
        if (at == LB_ERR) return std::nullopt;
        return narrow(listItem(list, at));
    }
    std::optional<Fi> focusInFind() override {
        if (!findOpen()) return std::nullopt;
        return focusIn(find(), forms::findQuake2());
    }
    bool findOpen() override {
        return form_ && form_->findQuake2() && form_->findQuake2()->form().open() &&
               ::IsWindowVisible(form_->findQuake2()->form().window());
    }

  private:
    void selectIn(HWND list, std::string_view item) {
        const auto at = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(wide(item).c_str()));
        ASSERT_NE(at, LB_ERR) << item;
        ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(at), 0);
        RECT r{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&r));
        const LPARAM middle = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        ::PostMessageW(list, WM_LBUTTONUP, 0, middle);
        pump();
    }
    static std::optional<std::string> selectedIn(HWND list) {
        const auto at = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
        if (at == LB_ERR) return std::nullopt;
        return narrow(listItem(list, at));
    }
    HWND main() const { return form_->form().window(); }
    HWND control(C id) const { return form_->form().control(id); }
    win32::NativeForm<forms::Form2Control>& manager() const { return form_->mapManager()->form(); }
    win32::NativeForm<forms::SaveSetupControl>& saveSetup() const {
        return form_->saveSetup()->form();
    }
    win32::NativeForm<forms::SetupsControl>& setups() const { return form_->setups()->form(); }
    win32::NativeForm<forms::InstalledMapsControl>& installedMaps() const {
        return form_->installedMaps()->form();
    }
    win32::NativeForm<forms::FindControl>& find() const { return form_->findQuake2()->form(); }
    // The window the user can reach: a modal one while it is open.
    HWND front() const {
        if (form_->saveSetup()) return saveSetup().window();
        if (form_->setups()) return setups().window();
        if (form_->installedMaps()) return installedMaps().window();
        if (form_->findQuake2()) return find().window();
        return main();
    }
    template <class Id>
    HWND in(win32::NativeForm<Id>& form, Id id) {
        if (::GetActiveWindow() != form.window()) activate(form.window());
        return form.control(id);
    }
    // A modal window left open by a scenario closed, so that its loop ends before its owner.
    void closeModal() {
        for (int tries = 0; form_ && tries < 3 &&
                            (form_->saveSetup() || form_->setups() || form_->installedMaps() ||
                             form_->findQuake2());
             ++tries) {
            ::SendMessageW(front(), WM_CLOSE, 0, 0);
            pump();
        }
    }
    // A user reaches a control in the window it lies in.
    HWND inMain(C id) {
        if (::GetActiveWindow() != main()) activate(main());
        return control(id);
    }
    HWND inManager(M id) {
        if (::GetActiveWindow() != manager().window()) activate(manager().window());
        return manager().control(id);
    }
    void clickOn(HWND control, Button button) {
        RECT r{};
        ::GetClientRect(control, &r);
        const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
        const auto [down, up, held] =
            button == Button::Left    ? std::tuple{WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON}
            : button == Button::Right ? std::tuple{WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON}
                                      : std::tuple{WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON};
        ::PostMessageW(control, down, held, at);
        ::PostMessageW(control, up, 0, at);
        pump();
    }
    void typeInto(HWND field, std::string_view text) {
        ::SendMessageW(field, EM_SETSEL, 0, -1);
        postChars(field, text);
        pump();
    }

    ScratchFolder disk_;
    std::unique_ptr<FileReader> files_ = makeNativeFileReader();
    SteamKey steamKey_;
    MemoryStore store_;
    NoAnnotations annotations_;
    std::function<void(HWND)> duringMessage_;
    std::unique_ptr<win32::Form1Window> form_;
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver() {
    return std::make_unique<Win32WindowDriver>();
}

}  // namespace obrisk::test
