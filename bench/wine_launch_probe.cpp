// The Windows game for the Wine launch benchmark: its first act is to take the time, on the
// same clock as Linux's CLOCK_REALTIME, and it writes it beside itself in time.txt (in ns since
// 1970), renamed into place whole.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

int main() {
    FILETIME now{};
    ::GetSystemTimePreciseAsFileTime(&now);
    const unsigned long long ticks =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // FILETIME counts 100 ns from 1601.
    const std::string text = std::to_string((ticks - 116444736000000000ULL) * 100) + "\n";

    wchar_t self[MAX_PATH];
    std::wstring dir(self, ::GetModuleFileNameW(nullptr, self, MAX_PATH));
    dir.resize(dir.find_last_of(L'\\') + 1);
    const std::wstring part = dir + L"time.part", done = dir + L"time.txt";
    // The time is taken: a write that a busy Wine refuses for a moment (a sharing violation
    // while a file of the last round is still being let go) is tried again, and says which
    // step failed by its exit code if it never goes through.
    for (int tries = 0;; ++tries) {
        HANDLE f = ::CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            const bool wrote =
                ::WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                written == text.size();
            ::CloseHandle(f);
            if (wrote && ::MoveFileExW(part.c_str(), done.c_str(), MOVEFILE_REPLACE_EXISTING)) {
                return 0;
            }
            if (tries == 500) return wrote ? 3 : 4;
        } else if (tries == 500) {
            return 2;
        }
        ::Sleep(10);
    }
}
