// The system's own message box, owned by the window it speaks for.
#include "windows/win32/message_box.h"

#include <string>

namespace obrisk::win32 {

void systemMessageBox(HWND owner, std::wstring_view text, std::wstring_view title) {
    const std::wstring t(text), caption(title);
    ::MessageBoxW(owner, t.c_str(), caption.c_str(), MB_OK);
}

}  // namespace obrisk::win32
