// What one keystroke in an option box costs: a whole composition against the real settings
// store (write the directory, read it back) holding 35 maps, what the main window's load asks of
// the store, and the checked file replacement underneath. Each with a settings file of about
// 2 KB, as a player's is, and of 1 MB (the same padded with other programs' keys), which must
// cost next to nothing more where nothing new is stored. Prints the median and 99th percentile
// of single runs besides Google Benchmark's mean, and the file system the folder is on: a
// disk-backed one is what counts.
// The folder is $OBRISK_BENCH_DIR when set, else the system's temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/vfs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/peak_memory.h"
#include "launch/command_line.h"
#include "launch/options_text.h"
#include "settings/atomic_file.h"
#include "settings/ini_file_store.h"
#include "settings/map_catalogue.h"
#include "settings/setup_catalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every run goes to a fresh XDG_CONFIG_HOME holding 35 user maps, removed at the end.
std::string fileSystemOf(const std::filesystem::path& dir) {
    struct statfs fs {};
    if (::statfs(dir.c_str(), &fs) != 0) return "unknown";
    static const std::map<long, std::string> names{
        {0xEF53, "ext2/3/4"},  {0x58465342, "xfs"},       {0x9123683E, "btrfs"},
        {0x01021994, "tmpfs"}, {0x794C7630, "overlayfs"}, {0x2FC12FC1, "zfs"},
        {0x65735546, "fuse"},  {0x6969, "nfs"},           {0xF2F52010, "f2fs"}};
    const auto it = names.find(static_cast<long>(fs.f_type));
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(fs.f_type));
    return it == names.end() ? std::string("magic ") + hex : it->second;
}

// A settings folder with 35 user maps, and other keys up to about `kb` KB in all.
struct ConfigHome {
    std::filesystem::path dir;
    explicit ConfigHome(int kb) {
        kb = std::abs(kb) == 999 ? 2 : kb;  // -999: a player's 2 KB, to which setups are added
        const char* chosen = std::getenv("OBRISK_BENCH_DIR");
        const std::filesystem::path base = chosen && *chosen
                                               ? std::filesystem::path(chosen)
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "obrisk-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        std::printf("settings folder %s on %s\n", dir.c_str(), fileSystemOf(dir).c_str());
        std::filesystem::create_directories(dir / "Obrisk2");
        // Other programs' keys first, so that every look-up has them all to pass.
        std::string text = "[Other]\n";
        for (int i = 0; text.size() < static_cast<std::size_t>(kb) * 1024 - 800; ++i) {
            text += "key" + std::to_string(i) + "=" + std::string(40, 'v') + "\n";
        }
        text += "\n[MapList]\n";
        for (int i = 1; i <= obrisk::kSlotCount; ++i) {
            text += "List" + std::to_string(i) + "=usermap" + std::to_string(i) + "\n";
        }
        text += "\n[Path]\npth=c:\\\\quake2\\\\\n";
        std::FILE* f = std::fopen((dir / "Obrisk2" / "Obrisk2.conf").c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        // A file changed within its file system's timestamp granularity (two seconds at the
        // most) is read again at every look, in case a rewrite of the same size came within the
        // same timestamp; a player's file is older than that.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
    ~ConfigHome() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The user's store in the folder for `kb`, made once for the whole run.
obrisk::IniFileStore storeOf(int kb) {
    static std::map<int, ConfigHome> homes;
    auto it = homes.find(kb);
    if (it == homes.end()) it = homes.emplace(kb, kb).first;
    ::setenv("XDG_CONFIG_HOME", it->second.dir.c_str(), 1);
    return obrisk::IniFileStore::forUser();
}

void reportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * (ms.size() - 1))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
}

obrisk::LaunchOptions options() {
    // Made, not assigned: GCC 12 at -O3 warns falsely (-Wrestrict) on assigning a short literal.
    return obrisk::LaunchOptions{.txtPath = "c:\\quake2\\",
                                 .cmbMap = "q2dm1",
                                 .cmbTimeL = "0",
                                 .cmbFragL = "0",
                                 .cmbBotNum = "0",
                                 .cmbBotSkill = "1",
                                 .dmflags = {}};
}

// A keystroke in a combo box: the directory is unchanged.
void BM_FillComKeystroke(benchmark::State& state) {
    obrisk::IniFileStore store = storeOf(static_cast<int>(state.range(0)));
    obrisk::LaunchOptions o = options();
    std::vector<double> ms;
    for (auto _ : state) {
        o.cmbTimeL = std::to_string(ms.size() % 120);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(obrisk::FillCom(o, store));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_FillComKeystroke)->Arg(2)->Arg(1024)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same keystroke with "Remember Options" checked: the options change with it, so they are
// stored too, in one more checked file replacement.
void BM_FillComKeystrokeRemembering(benchmark::State& state) {
    obrisk::IniFileStore store = storeOf(static_cast<int>(state.range(0)));
    obrisk::LaunchOptions o = options();
    obrisk::KeptOptions kept{.map = "q2dm1",
                             .timeLimit = "0",
                             .fragLimit = "0",
                             .perTeam = "2",
                             .bots = "0",
                             .skill = "1",
                             .teamplay = obrisk::kUnchecked,
                             .autoSkill = obrisk::kUnchecked,
                             .close = obrisk::kChecked,
                             .dmflags = {},
                             .ctfNotice = false};
    obrisk::SetupCatalogue setups(store);
    std::vector<double> ms;
    for (auto _ : state) {
        kept.timeLimit = o.cmbTimeL = std::to_string(ms.size() % 120);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(obrisk::FillCom(o, store));
        benchmark::DoNotOptimize(setups.Remember(obrisk::OptionsText(kept)).ok());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_FillComKeystrokeRemembering)
    ->Arg(2)
    ->Arg(1024)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// The same with 999 setups stored beside the 2 KB of settings, the most there may be.
void BM_FillComKeystrokeRememberingWith999Setups(benchmark::State& state) {
    static const bool filled = [] {
        obrisk::IniFileStore store = storeOf(-999);
        obrisk::SetupCatalogue setups(store);
        obrisk::KeptOptions kept;
        kept.close = obrisk::kChecked;
        const std::string options = obrisk::OptionsText(kept);
        for (int i = 1; i <= 999; ++i)
            (void)setups.Save("setup number " + std::to_string(i), options);
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        return true;
    }();
    (void)filled;
    state.SetLabel("999 setups");
    BM_FillComKeystrokeRemembering(state);
}
BENCHMARK(BM_FillComKeystrokeRememberingWith999Setups)
    ->Arg(-999)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// What the main window's load asks of a store made at start-up: the 35 slots, the directory
// read and written straight back, and the first composition.
void BM_LoadSettings(benchmark::State& state) {
    const int kb = static_cast<int>(state.range(0));
    storeOf(kb);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        obrisk::IniFileStore store = storeOf(kb);
        benchmark::DoNotOptimize(obrisk::LoadMapSlots(store));
        obrisk::LaunchOptions o = options();
        o.txtPath = store.ReadSetting(obrisk::kAppName, obrisk::kPathSection, obrisk::kPathKey,
                                      obrisk::kDefaultQuakeDir);
        (void)store.WriteSetting(obrisk::kAppName, obrisk::kPathSection, obrisk::kPathKey,
                                 o.txtPath);
        benchmark::DoNotOptimize(obrisk::FillCom(o, store));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_LoadSettings)->Arg(2)->Arg(1024)->Iterations(300)->Unit(benchmark::kMicrosecond);

// "Set" after typing a new directory: the value really changes, so the file is rewritten.
void BM_FillComNewDirectory(benchmark::State& state) {
    obrisk::IniFileStore store = storeOf(static_cast<int>(state.range(0)));
    obrisk::LaunchOptions o = options();
    std::vector<double> ms;
    for (auto _ : state) {
        o.txtPath = "c:\\quake" + std::to_string(ms.size()) + "\\";
        const auto start = Clock::now();
        benchmark::DoNotOptimize(obrisk::FillCom(o, store));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_FillComNewDirectory)
    ->Arg(2)
    ->Arg(1024)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

void BM_AtomicFileWrite(benchmark::State& state) {
    const auto file = storeOf(2).file().parent_path() / "raw.conf";
    const std::string text(1200, 'x');  // about the size of the settings file with 35 maps
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(obrisk::ReplaceFile(file, text).ok());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_AtomicFileWrite)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak memory: %ld kB\n", bench::PeakKilobytes(::getpid()));
    return 0;
}
