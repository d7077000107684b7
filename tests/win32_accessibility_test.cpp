// What the native windows tell screen readers: the names and labels of their descriptions,
// annotated on each control's own window; and the windows open whatever the system's
// annotation service answers.
#include "support/win32_window_fixture.h"
// after windows.h, which it needs
#include <objbase.h>

namespace obrisk::test {
namespace {

using forms::ControlKind;

class Win32AccessibilityTest : public Win32WindowTest {
  protected:
    // What the description says of a form's controls, in the window handles of `native`.
    template <class Id>
    void expectFrom(const forms::FormDescription<Id>& form, const win32::NativeForm<Id>& native) {
        for (const auto& c : form.controls) {
            const HWND h = native.control(c.id);
            if (!c.accessibleName.empty()) {
                names.emplace(h, c.accessibleName);
                if (c.kind == ControlKind::ComboBox) names.emplace(textField(h), c.accessibleName);
            }
            if (c.labelledBy) labels.emplace(h, native.control(*c.labelledBy));
        }
    }

    std::map<HWND, std::string> names;
    std::set<std::pair<HWND, HWND>> labels;
};

TEST_F(Win32AccessibilityTest, EachControlIsToldItsNameAndLabelOnItsOwnWindow) {
    command(C::Command2, BN_CLICKED);
    const auto& manager = form->mapManager()->form();
    expectFrom(forms::form1(), form->form());
    expectFrom(forms::form2(), manager);
    EXPECT_EQ(annotations.names, names);
    EXPECT_EQ(annotations.labels, labels);

    // A few by hand, lest the description and the form agree on nothing.
    EXPECT_EQ(annotations.names[hwnd(C::cmbMap)], "Map");
    EXPECT_EQ(annotations.names[textField(hwnd(C::cmbBotNum))], "# of Bots");
    EXPECT_EQ(annotations.names[manager.control(M::Map2Remove)], "Map to Remove");
    EXPECT_TRUE(annotations.labels.contains({hwnd(C::Combo1), hwnd(C::Label2)}));
    EXPECT_TRUE(annotations.labels.contains({hwnd(C::Frame7), hwnd(C::chkTeamPlay)}));
    EXPECT_TRUE(messages.empty());

    form.reset();
    for (const auto& [control, name] : names) EXPECT_TRUE(annotations.forgotten.contains(control));
}

TEST_F(Win32AccessibilityTest, AClientAskingAnyWindowForItsObjectIsPassedOn) {
    ::SendMessageW(hwnd(C::cmbMap), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    ::SendMessageW(form->form().window(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_EQ(annotations.asked, 2);
}

TEST(Win32Accessibility, WhatIsSaidIsMadeOnlyOnceAClientAsks) {
    RecordingAnnotations* told = nullptr;
    int made = 0;
    const auto deferred = win32::deferredAnnotations([&] {
        ++made;
        auto recorder = std::make_unique<RecordingAnnotations>();
        told = recorder.get();
        return recorder;
    });
    const auto h = [](int i) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(i)); };
    deferred->annotateName(h(1), L"Map");
    deferred->annotateLabelledBy(h(1), h(2));
    deferred->annotateName(h(3), L"Gone");
    deferred->annotateLabelledBy(h(4), h(3));
    deferred->forget(h(3));  // a control that went before any client asked, and its label's
    EXPECT_EQ(made, 0);

    deferred->clientAsks();
    deferred->clientAsks();
    ASSERT_EQ(made, 1);
    EXPECT_EQ(told->names, (std::map<HWND, std::string>{{h(1), "Map"}}));
    EXPECT_EQ(told->labels, (std::set<std::pair<HWND, HWND>>{{h(1), h(2)}}));

    deferred->annotateName(h(5), L"Later");
    deferred->forget(h(1));
    EXPECT_EQ(told->names[h(5)], "Later");
    EXPECT_TRUE(told->forgotten.contains(h(1)));
}

TEST(Win32Accessibility, ALabelNamesAControlTheDescriptionLeavesUnnamed) {
    using M = forms::Form2Control;
    static constexpr forms::ControlDescription<M> kControls[] = {
        {.id = M::Label1,
         .kind = ControlKind::Label,
         .name = "Label1",
         .caption = " Map Name ",
         .at = {120, 120, 1200, 252}},
        {.id = M::txtNewMap,
         .kind = ControlKind::TextBox,
         .name = "txtNewMap",
         .at = {120, 480, 1200, 372},
         .tabIndex = 0,
         .labelledBy = M::Label1},
    };
    static constexpr forms::FormDescription<M> kForm{
        "Labelled", "Labelled", 1440, 1000, forms::Border::Sizable, M::txtNewMap, kControls};
    RecordingAnnotations told;
    win32::NativeForm<M> form(kForm, told, {.raise = {}, .message = [](HWND, auto, auto) {}});
    form.create();
    const HWND box = form.control(M::txtNewMap), label = form.control(M::Label1);
    EXPECT_EQ(told.names, (std::map<HWND, std::string>{{box, "Map Name"}}));
    EXPECT_EQ(told.labels, (std::set<std::pair<HWND, HWND>>{{box, label}}));
}

TEST(Win32Accessibility, TheFindWindowNamesItsList) {
    RecordingAnnotations told;
    win32::NativeForm<forms::FindControl> form(forms::findQuake2(), told,
                                               {.raise = {}, .message = [](HWND, auto, auto) {}});
    form.create();
    EXPECT_EQ(told.names, (std::map<HWND, std::string>{{form.control(forms::FindControl::lstFound),
                                                        "Quake II installations"}}));
}

TEST(Win32Accessibility, TheWindowsOpenWhateverTheSystemServiceAnswers) {
    // Wine makes the service and refuses every annotation; the service joins COM on a thread
    // that has not, and leaves it as it found it.
    for (const bool com : {true, false}) {
        SCOPED_TRACE(com ? "in COM already" : "not in COM");
        const bool joined = com && SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        {
            const auto service = win32::systemAnnotations();
            MemoryStore store;
            RecordingSystem system;
            int shown = 0;
            win32::Form1Window form(
                store, system, [&shown](HWND, std::wstring_view, std::wstring_view) { ++shown; },
                *service, [] {});
            form.createAndLoad();
            form.show();
            const HWND open = form.form().control(forms::Form1Control::Command2);
            ::SendMessageW(
                form.form().window(), WM_COMMAND,
                MAKEWPARAM(win32::kFirstControlId + static_cast<int>(forms::Form1Control::Command2),
                           BN_CLICKED),
                reinterpret_cast<LPARAM>(open));
            // As a screen reader would: the service is reached, and refuses, only now.
            ::SendMessageW(open, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
            win32::pumpMessages();
            EXPECT_TRUE(::IsWindowVisible(form.form().window()));
            ASSERT_NE(form.mapManager(), nullptr);
            EXPECT_TRUE(::IsWindowVisible(form.mapManager()->form().window()));
            EXPECT_EQ(shown, 0);
        }
        if (joined) ::CoUninitialize();
        // Out of COM again: a first join, not one more.
        EXPECT_EQ(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        ::CoUninitialize();
    }
}

}  // namespace
}  // namespace obrisk::test
