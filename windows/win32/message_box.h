// The launcher's message box: one OK button, no icon, the application title, modal to its
// window; and its question box, the same with Yes and No. Tests put functions of their own in
// their place.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <string_view>

namespace obrisk::win32 {

using MessageFunction =
    std::function<void(HWND owner, std::wstring_view text, std::wstring_view title)>;

void systemMessageBox(HWND owner, std::wstring_view text, std::wstring_view title);

// True for Yes.
using QuestionFunction =
    std::function<bool(HWND owner, std::wstring_view text, std::wstring_view title)>;

bool systemQuestionBox(HWND owner, std::wstring_view text, std::wstring_view title);

}  // namespace obrisk::win32
