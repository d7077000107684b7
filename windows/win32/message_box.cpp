// The system's own message and question boxes, owned by the window they speak for.
#include "windows/win32/message_box.h"

#include <string>

namespace obrisk::win32 {

void systemMessageBox(HWND owner, std::wstring_view text, std::wstring_view title) {
    const std::wstring t(text), caption(title);
    ::MessageBoxW(owner, t.c_str(), caption.c_str(), MB_OK);
}

bool systemQuestionBox(HWND owner, std::wstring_view text, std::wstring_view title) {
    const std::wstring t(text), caption(title);
    // No the default, so that an Enter pressed on without reading keeps what is stored. Wine's
    // box also ends on Escape and its close button, with IDCANCEL: that is No as well.
    return ::MessageBoxW(owner, t.c_str(), caption.c_str(), MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

}  // namespace obrisk::win32
