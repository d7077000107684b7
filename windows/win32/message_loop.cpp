// Tab, Shift+Tab, Space, Enter, Escape and the arrow keys act as in a dialog box, in every
// window of the launcher, in the modal loops too.
#include "windows/win32/message_loop.h"

#include "windows/win32/form_class.h"

namespace obrisk::win32 {
namespace {

void dispatch(MSG& msg) {
    if (dialogMessage(msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

std::function<void()>& modalIdle() {
    static std::function<void()> idle;
    return idle;
}

}  // namespace

int runMessageLoop() {
    MSG msg{};
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) dispatch(msg);
    return static_cast<int>(msg.wParam);
}

void pumpMessages() {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        dispatch(msg);
    }
}

void runModalLoop(const std::function<bool()>& open) {
    MSG msg{};
    while (open()) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (const auto& idle = modalIdle()) {
                idle();
            } else {
                ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT,
                                              MWMO_INPUTAVAILABLE);
            }
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        dispatch(msg);
    }
}

void setModalIdle(std::function<void()> idle) {
    modalIdle() = std::move(idle);
}

}  // namespace obrisk::win32
