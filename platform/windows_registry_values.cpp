#include "platform/registry_values.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/windows_text.h"

namespace obrisk {
namespace {

class WindowsRegistryValues final : public RegistryValues {
  public:
    std::optional<std::string> value(Hive hive, std::string_view key,
                                     std::string_view name) override {
        const HKEY root = hive == Hive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        // The 64-bit view: keys named with WOW6432Node are asked for by that name.
        HKEY opened = nullptr;
        if (::RegOpenKeyExW(root, wide(key).c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY,
                            &opened) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        const std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&::RegCloseKey)> closing(
            opened, &::RegCloseKey);
        const std::wstring n = wide(name);
        // A REG_EXPAND_SZ comes expanded, as a REG_SZ.
        const DWORD flags = RRF_RT_REG_SZ;
        DWORD bytes = 0;
        if (::RegGetValueW(opened, nullptr, n.c_str(), flags, nullptr, nullptr, &bytes) !=
                ERROR_SUCCESS ||
            bytes == 0 || bytes > 64 * 1024) {
            return std::nullopt;
        }
        std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
        if (::RegGetValueW(opened, nullptr, n.c_str(), flags, nullptr, text.data(), &bytes) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        return narrow(std::wstring_view(text.data()));
    }
};

}  // namespace

std::unique_ptr<RegistryValues> makeNativeRegistryValues() {
    return std::make_unique<WindowsRegistryValues>();
}

}  // namespace obrisk
