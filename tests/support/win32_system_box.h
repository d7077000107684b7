// What the system's own box shows while it is up, read from a second thread, which then
// answers it: for the tests of the launcher's message and question boxes.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows_text.h"
#include "windows/win32/caption_fit.h"

namespace obrisk::test {

struct ShownBox {
    std::atomic<bool> found = false;
    bool ownerDisabled = false, iconShown = false;
    std::vector<int> buttons;  // their command ids, in the box's order
    int byDefault = 0;
    std::string text;
};

// Runs `show` (which puts up a box titled `title`, owned by `owner`, and returns once it is
// answered) while a second thread reads the box and answers it with `answer`.
template <class Show>
void ProbeSystemBox(ShownBox& seen, HWND owner, const wchar_t* title, WPARAM answer, Show&& show) {
    std::thread watcher([&] {
        for (int i = 0; i < 200 && !seen.found; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            HWND box = ::FindWindowW(L"#32770", title);
            if (!box || !::IsWindowVisible(box)) continue;
            seen.ownerDisabled = !::IsWindowEnabled(owner);
            ::EnumChildWindows(
                box,
                [](HWND child, LPARAM data) -> BOOL {
                    auto& s = *reinterpret_cast<ShownBox*>(data);
                    if (!::IsWindowVisible(child)) return TRUE;
                    wchar_t cls[32] = {};
                    ::GetClassNameW(child, cls, 32);
                    const auto style = ::GetWindowLongPtrW(child, GWL_STYLE);
                    if (lstrcmpiW(cls, L"Button") == 0) {
                        s.buttons.push_back(::GetDlgCtrlID(child));
                        if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                            s.byDefault = ::GetDlgCtrlID(child);
                        }
                    } else if (lstrcmpiW(cls, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
                        // The box's place for an icon may stay, empty.
                        DWORD_PTR icon = 0;
                        ::SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_BLOCK, 1000, &icon);
                        if (icon) s.iconShown = true;
                    } else if (lstrcmpiW(cls, L"Static") == 0) {
                        s.text += narrow(win32::windowText(child));
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&seen));
            seen.found = true;
            ::PostMessageW(box, WM_COMMAND, answer, 0);
        }
    });
    show();
    watcher.join();
}

}  // namespace obrisk::test
