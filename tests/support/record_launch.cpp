// A stand-in for quake2.exe on Windows: writes, beside itself in record.txt, the command line it
// got, its current directory, the show-window state it was started with, and its arguments as
// Windows splits them, one a line, in UTF-8; and in environment.txt, written first, the
// WINEPREFIX it was given (empty when none). It ends with the code written in exit.txt beside it,
// 0 without one.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "platform/windows_text.h"

using obrisk::narrow;

static bool write(const std::wstring& path, const std::string& text) {
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = ::WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(f);
    return ok && written == text.size();
}

int main() {
    wchar_t self[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self, n);
    dir.resize(dir.find_last_of(L'\\') + 1);

    wchar_t cwd[MAX_PATH];
    cwd[::GetCurrentDirectoryW(MAX_PATH, cwd)] = L'\0';
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

    std::string text =
        narrow(::GetCommandLineW()) + "\n" + narrow(cwd) + "\n" + std::to_string(show) + "\n";
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    for (int i = 1; i < argc; ++i) text += narrow(argv[i]) + "\n";
    ::LocalFree(argv);

    wchar_t prefix[4096] = L"";
    const DWORD length = ::GetEnvironmentVariableW(L"WINEPREFIX", prefix, 4096);
    if (length >= 4096) prefix[0] = L'\0';
    if (!write(dir + L"environment.txt", "WINEPREFIX=" + narrow(prefix) + "\n")) return 1;

    const std::wstring part = dir + L"record.part", record = dir + L"record.txt";
    if (!write(part, text)) return 1;
    if (!::MoveFileExW(part.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING)) return 1;
    // A game that fails, for the launcher that follows it: the code in exit.txt beside it.
    HANDLE f = ::CreateFileW((dir + L"exit.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 0;
    char code[16] = {};
    DWORD got = 0;
    ::ReadFile(f, code, sizeof code - 1, &got, nullptr);
    ::CloseHandle(f);
    return std::atoi(code);
}
