// The Windows edition's Installed Maps window, timed as bench/installed_maps_latency.cpp times
// the Linux edition's: File > Installed Maps... to its list painted, in process, on the same game
// folder (bench/installed_maps_folder.h), against the Setups window opened the same way.
// Usage: win32_installed_maps_latency.exe [rounds [MAPS]]   (under Wine here)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/installed_maps_folder.h"
#include "platform/native_system.h"
#include "settings/memory_store.h"
#include "windows/win32/accessible_annotations.h"
#include "windows/win32/form1_window.h"
#include "windows/win32/message_loop.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point painted;
int listed = 0;
// Posted at a list box's first paint: it arrives once that paint is done.
constexpr UINT kPainted = WM_APP + 0x3F00;
bool painting = false;

// A modal window's list box painted: the time, its count, and the window closed.
LRESULT CALLBACK onEachMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* got = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const HWND window = got->hwnd ? ::GetAncestor(got->hwnd, GA_ROOT) : nullptr;
        wchar_t kind[16] = {};
        if (got->message == WM_PAINT && !painting && window && ::GetWindow(window, GW_OWNER) &&
            ::GetClassNameW(got->hwnd, kind, 16) && ::lstrcmpiW(kind, L"ListBox") == 0) {
            painting = true;
            ::PostMessageW(got->hwnd, kPainted, 0, 0);
        } else if (got->message == kPainted) {
            painted = Clock::now();
            listed = static_cast<int>(::SendMessageW(got->hwnd, LB_GETCOUNT, 0, 0));
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    const int maps = argc > 2 ? std::atoi(argv[2]) : 40;
    if (rounds < 1 || maps < 0 || maps > bench::kPakEntries) {
        std::fprintf(stderr, "usage: win32_installed_maps_latency [rounds [MAPS]]\n");
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("installed-maps-" + std::to_string(::GetCurrentProcessId()));
    bench::MakeMapsFolder(folder, maps);

    obrisk::MemoryStore store;
    const std::u8string path = (folder / "").u8string();
    if (!store
             .WriteSetting(obrisk::kAppName, obrisk::kPathSection, obrisk::kPathKey,
                           std::string(path.begin(), path.end()))
             .ok()) {
        return 1;
    }
    const std::unique_ptr<obrisk::System> system = obrisk::makeNativeSystem();
    const auto annotations = obrisk::win32::systemAnnotations();
    bool told = false;
    obrisk::win32::Form1Window form(
        store, *system, [&](HWND, std::wstring_view, std::wstring_view) { told = true; },
        *annotations, [] {}, [&](HWND, std::wstring_view, std::wstring_view) { return false; });
    form.createAndLoad();
    form.show();
    ::UpdateWindow(form.form().window());
    obrisk::win32::pumpMessages();
    const HHOOK hook =
        ::SetWindowsHookExW(WH_GETMESSAGE, onEachMessage, nullptr, ::GetCurrentThreadId());

    using C = obrisk::forms::Form1Control;
    const auto timed = [&](C entry) {
        obrisk::win32::pumpMessages();
        painting = false;
        const Clock::time_point start = Clock::now();
        // Returns once the modal window, closed at its first paint, has gone.
        ::SendMessageW(form.form().window(), WM_COMMAND,
                       obrisk::win32::kFirstControlId + static_cast<int>(entry), 0);
        return std::chrono::duration<double, std::milli>(painted - start).count();
    };
    std::vector<double> installed, setups;
    for (int i = 0; i < rounds; ++i) {
        if (i % 2) setups.push_back(timed(C::mnuFileSetups));
        installed.push_back(timed(C::mnuFileMaps));
        if (listed != maps + bench::kLooseMaps || told) {
            std::fprintf(stderr, "win32_installed_maps_latency: %d maps listed of %d\n", listed,
                         maps + bench::kLooseMaps);
            return 1;
        }
        if (i % 2 == 0) setups.push_back(timed(C::mnuFileSetups));
    }
    ::UnhookWindowsHookEx(hook);
    std::error_code gone;
    std::filesystem::remove_all(folder, gone);
    const auto [low, high] = std::minmax_element(installed.begin(), installed.end());
    std::printf(
        "Windows edition: File > Installed Maps... to its list painted, %d maps listed (a "
        "3,300-entry pak holding %d, 60 loose), %d rounds: %.2f ms median (%.2f to %.2f), first "
        "%.2f ms; File > Setups... the same way %.2f ms median; goal within 100 ms\n",
        maps + bench::kLooseMaps, maps, rounds, median(installed), *low, *high, installed.front(),
        median(setups));
    return 0;
}
