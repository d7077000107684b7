// The store contract's place for IniFileStore: a settings file in a temporary XDG_CONFIG_HOME,
// where a later run of the launcher is another process (the settings probe), and running
// copies are the probe too.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "settings/ini_codec.h"
#include "settings/ini_file_store.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace obrisk::test {

class IniFileStorePlace {
  public:
    using Store = IniFileStore;
    static constexpr const char* kName = "IniFileStore";
    static constexpr bool kRunningCopiesShareIt = true;

    IniFileStorePlace() { ::setenv("XDG_CONFIG_HOME", tmp_.path().c_str(), 1); }

    std::filesystem::path file() const { return tmp_.path() / "Obrisk2" / "Obrisk2.conf"; }
    IniFileStore& store() { return store_; }
    // Another copy in this process, on the same file.
    IniFileStore copy() const { return IniFileStore(file()); }
    std::string readLater(std::string_view section, std::string_view key,
                          std::string_view fallback) const {
        return run({SETTINGS_PROBE, "read", std::string(section), std::string(key),
                    std::string(fallback)})
            .out;
    }
    void writeElsewhere(std::string_view section, std::string_view key, std::string_view value) {
        const Finished w = run(
            {SETTINGS_PROBE, "write", std::string(section), std::string(key), std::string(value)});
        EXPECT_EQ(w.exitCode, 0) << w.out;
    }
    // The settings become this one section, written at once as another program would: a
    // thousand saves would be a thousand replacements of the file.
    void replaceAll(std::string_view section, const std::vector<Setting>& entries) const {
        std::string text = "[" + std::string(section) + "]\n";
        for (const Setting& e : entries) text += e.key + "=" + ini::EncodeValue(e.value) + "\n";
        writeFile(file(), text);
    }
    // The file's bytes and which file it is: a replacement is a new file.
    std::tuple<bool, std::string, ino_t, long long> state() const {
        struct stat st {};
        if (::stat(file().c_str(), &st) != 0) return {false, {}, 0, 0};
        return {true, readFile(file()), st.st_ino,
                st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
    }
    void refuseChanges() { refusing_ = true; }
    void makeUnreadable() const {
        std::filesystem::remove(file());
        std::filesystem::create_directories(file());
    }

    // Copies that each load, say so, and then go at one word. Their exit codes and output.
    struct Ended {
        int code;
        std::string said;
    };
    void startAdding(const std::vector<std::string>& names) { start({"add"}, names); }
    void startSaving(const std::string& name) { start({"save"}, {name}); }
    std::vector<Ended> goTogether() {
        const auto go = tmp_.path() / ("go" + std::to_string(++rounds_));
        for (const Copy& c : copies_)
            EXPECT_TRUE(waitForFile(c.loaded, std::chrono::seconds(60))) << c.loaded;
        writeFile(go, "");
        std::vector<Ended> ended;
        for (const Copy& c : copies_) ended.push_back({waitFor(c.pid), readFile(c.out)});
        copies_.clear();
        return ended;
    }

  private:
    struct Copy {
        pid_t pid;
        std::filesystem::path loaded, out;
    };
    void start(std::vector<std::string> what, const std::vector<std::string>& names) {
        const std::string n = std::to_string(rounds_ + 1) + "." + std::to_string(copies_.size());
        const auto loaded = tmp_.path() / ("loaded" + n), out = tmp_.path() / ("out" + n);
        const auto go = tmp_.path() / ("go" + std::to_string(rounds_ + 1));
        std::vector<std::string> args = {SETTINGS_PROBE, "together", loaded.string(), go.string()};
        args.insert(args.end(), what.begin(), what.end());
        args.insert(args.end(), names.begin(), names.end());
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        copies_.push_back({test::start(args, fd), loaded, out});
        ::close(fd);
    }

    TempDir tmp_;
    bool refusing_ = false;
    IniFileStore store_{file(), [this](ReplaceStep) { return refusing_ ? EIO : 0; }};
    std::vector<Copy> copies_;
    int rounds_ = 0;
};

}  // namespace obrisk::test
