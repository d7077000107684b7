// Both native windows made in this process, on a settings store in memory and a system that
// only records, with the message box and the accessibility service replaced by ones that write
// down what they were asked.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows_text.h"
#include "settings/memory_store.h"
#include "support/recording_system.h"
#include "windows/win32/caption_fit.h"
#include "windows/win32/form1_window.h"
#include "windows/win32/message_loop.h"

namespace obrisk::test {

struct ShownMessage {
    HWND owner;
    std::string text, title;
};

class RecordingAnnotations final : public win32::AccessibleAnnotations {
  public:
    void annotateName(HWND control, std::wstring_view name) override {
        names[control] = narrow(name);
    }
    void annotateLabelledBy(HWND control, HWND label) override { labels.emplace(control, label); }
    void forget(HWND control) override { forgotten.insert(control); }
    void clientAsks() override { ++asked; }

    std::map<HWND, std::string> names;
    std::set<std::pair<HWND, HWND>> labels;  // control, label
    std::set<HWND> forgotten;
    int asked = 0;
};

class Win32WindowTest : public ::testing::Test {
  protected:
    using C = forms::Form1Control;
    using M = forms::Form2Control;

    void SetUp() override {
        form = std::make_unique<win32::Form1Window>(
            store, system,
            [this](HWND owner, std::wstring_view text, std::wstring_view title) {
                messages.push_back({owner, narrow(text), narrow(title)});
                if (duringMessage) duringMessage(owner);
            },
            annotations, [this] { ++allClosed; },
            [this](HWND owner, std::wstring_view text, std::wstring_view title) {
                questions.push_back({owner, narrow(text), narrow(title)});
                return answerYes;
            });
        form->createAndLoad();
        form->show();
        win32::pumpMessages();
    }
    void TearDown() override { form.reset(); }

    HWND hwnd(C id) { return form->form().control(id); }
    std::string text(C id) { return form->text(id); }
    std::string commandLine() { return text(C::txtComLine); }
    // The control the focus is in: a combo box for its text field.
    HWND focusedControl() {
        HWND f = ::GetFocus();
        HWND parent = f ? ::GetParent(f) : nullptr;
        return parent && parent != form->form().window() && ::GetParent(parent) ? parent : f;
    }
    HWND textField(HWND combo) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ::GetComboBoxInfo(combo, &info);
        return info.hwndItem ? info.hwndItem : combo;
    }
    void key(HWND to, WPARAM vk) {
        ::PostMessageW(to, WM_KEYDOWN, vk, 1);
        ::PostMessageW(to, WM_KEYUP, vk, 0xC0000001);
        win32::pumpMessages();
    }
    void type(HWND to, std::wstring_view chars) {
        for (const wchar_t c : chars) ::PostMessageW(to, WM_CHAR, c, 1);
        win32::pumpMessages();
    }
    void mouse(HWND to, UINT down, UINT up, WPARAM buttons) {
        ::PostMessageW(to, down, buttons, MAKELPARAM(4, 4));
        ::PostMessageW(to, up, 0, MAKELPARAM(4, 4));
        win32::pumpMessages();
    }
    void command(C id, WORD code) {
        ::SendMessageW(form->form().window(), WM_COMMAND,
                       MAKEWPARAM(win32::kFirstControlId + static_cast<int>(id), code),
                       reinterpret_cast<LPARAM>(hwnd(id)));
        win32::pumpMessages();
    }
    // A pick from a combo box's list, as the box reports it.
    void pick(C id, std::wstring_view item) {
        const auto at = ::SendMessageW(hwnd(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(std::wstring(item).c_str()));
        ASSERT_NE(at, CB_ERR);
        ::SendMessageW(hwnd(id), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        command(id, CBN_SELCHANGE);
    }

    MemoryStore store;
    RecordingSystem system;
    std::vector<ShownMessage> messages;
    std::function<void(HWND)> duringMessage;
    std::vector<ShownMessage> questions;
    bool answerYes = false;
    int allClosed = 0;
    RecordingAnnotations annotations;
    std::unique_ptr<win32::Form1Window> form;
};

}  // namespace obrisk::test
