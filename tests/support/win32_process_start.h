// Starting the tests' helper programs under Wine.
#pragma once

#include <windows.h>

namespace obrisk::test {

// CreateProcessW, tried again while Wine answers ERROR_INTERNAL_ERROR: on a loaded machine its
// new process can end before it has run, and the same start then succeeds. Any other answer
// stands at once.
inline BOOL CreateProcessUnderLoad(wchar_t* line, BOOL inheritHandles, STARTUPINFOW& startup,
                                   PROCESS_INFORMATION& started) {
    for (int tried = 1;; ++tried) {
        if (::CreateProcessW(nullptr, line, nullptr, nullptr, inheritHandles, 0, nullptr, nullptr,
                             &startup, &started)) {
            return TRUE;
        }
        if (::GetLastError() != ERROR_INTERNAL_ERROR || tried == 5) return FALSE;
        ::Sleep(100 * tried);
    }
}

}  // namespace obrisk::test
