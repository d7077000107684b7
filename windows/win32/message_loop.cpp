// Tab, Shift+Tab, Space, Enter, Escape and the arrow keys act as in a dialog box, in every
// window of the launcher, in the modal loops too.
#include "windows/win32/message_loop.h"

#include <algorithm>
#include <chrono>
#include <vector>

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

Followed& followed() {
    static Followed f;
    return f;
}

// Waits for a message, a followed handle or the deadline, `most` at most; runs the followed
// procedure for a handle or the deadline.
void waitForInput(DWORD most) {
    const Followed& f = followed();
    const WaitSet set = f.waits ? f.waits() : WaitSet{};
    // More than the call takes at once are asked again a little later.
    const std::size_t n = std::min<std::size_t>(set.handles.size(), MAXIMUM_WAIT_OBJECTS - 1);
    std::vector<HANDLE> handles;
    for (std::size_t i = 0; i < n; ++i) handles.push_back(reinterpret_cast<HANDLE>(set.handles[i]));
    DWORD timeout = most;
    if (set.deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            *set.deadline - std::chrono::steady_clock::now());
        timeout =
            std::min<DWORD>(timeout, static_cast<DWORD>(std::max<long long>(left.count(), 0)));
    }
    if (n < set.handles.size()) timeout = std::min<DWORD>(timeout, 250);
    const DWORD r = ::MsgWaitForMultipleObjectsEx(static_cast<DWORD>(n), handles.data(), timeout,
                                                  QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    const bool handle = r >= WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + n;
    const bool due = r == WAIT_TIMEOUT && (set.deadline || n < set.handles.size());
    if ((handle || due) && f.ready) f.ready();
}

}  // namespace

int runMessageLoop() {
    MSG msg{};
    for (;;) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            dispatch(msg);
        }
        waitForInput(INFINITE);
    }
}

void pumpMessages() {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        dispatch(msg);
    }
    waitForInput(0);
}

void setFollowed(Followed f) {
    followed() = std::move(f);
}

void runModalLoop(const std::function<bool()>& open) {
    MSG msg{};
    while (open()) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (const auto& idle = modalIdle()) {
                idle();
            } else {
                waitForInput(INFINITE);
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
