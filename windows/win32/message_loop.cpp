// Tab, Shift+Tab, Space, Enter and the arrow keys act as in a dialog box, in both windows.
#include "windows/win32/message_loop.h"

#include "windows/win32/form_class.h"

namespace obrisk::win32 {
namespace {

void dispatch(MSG& msg) {
    if (dialogMessage(msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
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

}  // namespace obrisk::win32
