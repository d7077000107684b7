// What the built obrisk-launch.exe carries: its version, its icon in both sizes and the
// manifest that asks for common controls 6 and per-monitor DPI.
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows_text.h"

namespace obrisk::test {
namespace {

class Module {
  public:
    Module()
        : h_(::LoadLibraryExW(wide(LAUNCHER_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~Module() {
        if (h_) ::FreeLibrary(h_);
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    HMODULE get() const { return h_; }

    std::string resource(LPCWSTR type, LPCWSTR name) const {
        HRSRC found = ::FindResourceW(h_, name, type);
        if (!found) return {};
        const auto* data = static_cast<const char*>(::LockResource(::LoadResource(h_, found)));
        return std::string(data, ::SizeofResource(h_, found));
    }

  private:
    HMODULE h_;
};

std::string versionValue(const std::vector<char>& info, const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    if (!::VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
        return {};
    }
    return narrow(std::wstring_view(value, length ? length - 1 : 0));
}

TEST(Win32Resources, TheProgramCarriesItsVersion) {
    const std::wstring exe = wide(LAUNCHER_EXE);
    DWORD ignored = 0;
    std::vector<char> info(::GetFileVersionInfoSizeW(exe.c_str(), &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(
        ::GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(2, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 0));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(2, 1));
    EXPECT_EQ(versionValue(info, L"FileVersion"), "1.2.0");
    EXPECT_EQ(versionValue(info, L"ProductVersion"), "1.2.0");
    EXPECT_EQ(versionValue(info, L"ProductName"), "Obrisk Launch");
    EXPECT_NE(versionValue(info, L"FileDescription").find("Quake II"), std::string::npos);
}

TEST(Win32Resources, TheIconHasBothSizesInSixteenColoursAndTheManifestItsSettings) {
    const Module launcher;
    ASSERT_NE(launcher.get(), nullptr);
    constexpr WORD kIconGroup = 14;  // RT_GROUP_ICON, spelt in the narrow character set
    const std::string group = launcher.resource(MAKEINTRESOURCEW(kIconGroup), MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6u);
    // The directory of the icon group: a header, then one 14-byte row per image.
    const auto count = static_cast<unsigned char>(group[4]);
    std::vector<int> sizes;
    for (unsigned i = 0; i < count; ++i) {
        const auto* row = reinterpret_cast<const unsigned char*>(group.data() + 6 + 14 * i);
        sizes.push_back(row[0]);
        const int colours = row[2];
        const int bits = row[6] | row[7] << 8;
        EXPECT_TRUE(colours == 16 || bits <= 4) << "image " << i << ": " << bits << " bits";
    }
    EXPECT_EQ(sizes, (std::vector<int>{32, 16}));

    const std::string manifest = launcher.resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
}

}  // namespace
}  // namespace obrisk::test
