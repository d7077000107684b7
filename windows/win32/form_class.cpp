// The form classes carry the launcher's icon, but for a dialog's frame, and the dialog face
// colour; a class a form, so that the system calls each form's procedure from a window's very
// first message on.
#include "windows/win32/form_class.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/windows_text.h"

namespace obrisk::win32 {
namespace {

constexpr int kIconResource = 1;

std::map<std::string, ATOM, std::less<>>& registered() {
    static std::map<std::string, ATOM, std::less<>> classes;
    return classes;
}

ATOM registerClass(std::string_view form, WNDPROC procedure, bool icon) {
    HINSTANCE self = ::GetModuleHandleW(nullptr);
    const std::wstring name = L"ObriskLaunch." + wide(form);
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.cbWndExtra = sizeof(LONG_PTR);
    c.hInstance = self;
    c.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = name.c_str();
    if (!icon) return ::RegisterClassExW(&c);
    c.hIcon = static_cast<HICON>(
        ::LoadImageW(self, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    c.hIconSm = static_cast<HICON>(::LoadImageW(self, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                                ::GetSystemMetrics(SM_CXSMICON),
                                                ::GetSystemMetrics(SM_CYSMICON), 0));
    return ::RegisterClassExW(&c);
}

}  // namespace

ATOM formClass(std::string_view form, WNDPROC procedure, bool icon) {
    auto& classes = registered();
    if (const auto at = classes.find(form); at != classes.end()) return at->second;
    const ATOM atom = registerClass(form, procedure, icon);
    if (atom) classes.emplace(form, atom);
    return atom;
}

bool dialogMessage(MSG& msg) {
    // A typed character goes to the dialog manager only for its search of the controls'
    // mnemonics, and no control of these windows has one (the menus' go to the menu bar): the
    // search asks every control for its text, 2 ms under Wine at each Space on a button.
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) return false;
    HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (!root) return false;
    const auto atom = static_cast<ATOM>(::GetClassLongPtrW(root, GCW_ATOM));
    const auto& classes = registered();
    const bool ours =
        std::ranges::any_of(classes, [atom](const auto& c) { return c.second == atom; });
    return ours && ::IsDialogMessageW(root, &msg);
}

}  // namespace obrisk::win32
