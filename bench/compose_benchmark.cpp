// What one keystroke in an option box costs: a whole composition against the real settings
// store (write the directory, sync, read it back), and the atomic file write underneath it.
// Prints the median and 99th percentile of single runs besides Google Benchmark's mean.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QByteArray>
#include <QSaveFile>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "launch/command_line.h"
#include "settings/map_catalogue.h"
#include "settings/qsettings_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every run goes to a fresh XDG_CONFIG_HOME holding 35 user maps, removed at the end.
struct ConfigHome {
    std::filesystem::path dir;
    ConfigHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "obrisk-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        obrisk::QSettingsStore store;
        for (int i = 1; i <= obrisk::kSlotCount; ++i) {
            (void)store.WriteSetting(obrisk::kAppName, obrisk::kMapListSection, obrisk::SlotKey(i),
                                     "usermap" + std::to_string(i));
        }
    }
    ~ConfigHome() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const std::filesystem::path& configHome() {
    static const ConfigHome home;
    return home.dir;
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
    configHome();
    obrisk::QSettingsStore store;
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
BENCHMARK(BM_FillComKeystroke)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// "Set" after typing a new directory: the value really changes, so the file is rewritten.
void BM_FillComNewDirectory(benchmark::State& state) {
    configHome();
    obrisk::QSettingsStore store;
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
BENCHMARK(BM_FillComNewDirectory)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_AtomicFileWrite(benchmark::State& state) {
    const auto file = configHome() / "raw.conf";
    const QByteArray text(1200, 'x');  // about the size of the settings file with 35 maps
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        QSaveFile f(QString::fromStdString(file.string()));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        benchmark::DoNotOptimize(f.commit());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_AtomicFileWrite)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
