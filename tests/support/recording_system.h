// A System that records the operations asked of it and fails the ones it is told to.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/system.h"

namespace obrisk {

class RecordingSystem final : public System {
  public:
    std::vector<std::string> calls;
    std::optional<std::string> failDirectory, failDrive, failStart;
    Cause failStartCause = Cause::Other;
    // What the lookup finds, its line aside; none: the line as it stands.
    std::optional<FoundProgram> found;
    FileReader* reader = nullptr;
    // Starts followed: how each was asked to be, whether one awaits its answer, and the news
    // handed out the next time the event loop asks (their deadline is now).
    std::vector<Watch> watches;
    bool awaiting = false;
    std::deque<StartNews> pendingNews;
    std::deque<StartNews> newsAfterStart;  // pending once the next start has been made
    std::function<void()> onNews;          // runs as the news are asked for

    Result<TaskId> startFound(const FoundProgram& p, WindowState state, Watch watch) override {
        watches.push_back(watch);
        auto started = startProgram(p.line, state);
        if (started.ok()) {
            pendingNews.insert(pendingNews.end(), newsAfterStart.begin(), newsAfterStart.end());
            newsAfterStart.clear();
        }
        return started;
    }
    bool awaitsAnswer(TaskId) const override { return awaiting; }
    WaitSet waitSet() const override {
        WaitSet set;
        if (!pendingNews.empty()) set.deadline = std::chrono::steady_clock::now();
        return set;
    }
    std::vector<StartNews> news() override {
        if (onNews) onNews();
        std::vector<StartNews> given(pendingNews.begin(), pendingNews.end());
        pendingNews.clear();
        if (!given.empty()) awaiting = false;
        return given;
    }

    Result<FoundProgram> findProgram(std::string_view line, std::string_view dir,
                                     std::string_view composed) override {
        if (!found) return System::findProgram(line, dir, composed);
        FoundProgram p = *found;
        p.line = line;
        if (p.windowsProgram && p.gameLine.empty()) p.gameLine = line;  // as Windows passes it
        return p;
    }
    FileReader* files() override { return reader; }
    // Whether it stands for the Linux edition, whose games run through Wine.
    bool throughWine = false;
    std::vector<WineChoice> winesUsed;
    void useWine(const WineChoice& choice) override { winesUsed.push_back(choice); }
    bool keepsWineChoice() const override { return throughWine; }

    Outcome changeDirectory(std::string_view path) override {
        calls.push_back("cd " + std::string(path));
        if (failDirectory) return Outcome::failure(std::string(path), *failDirectory);
        return success();
    }
    Outcome changeDrive(std::string_view text) override {
        calls.push_back("drive " + std::string(text));
        if (failDrive) return Outcome::failure(std::string(text), *failDrive);
        return success();
    }
    Result<TaskId> startProgram(std::string_view line, WindowState state) override {
        calls.push_back("start " + std::to_string(static_cast<int>(state)) + " " +
                        std::string(line));
        if (failStart) return Result<TaskId>::failure("quake2.exe", *failStart, failStartCause);
        return TaskId{42};
    }
    void endProgram() override { calls.push_back("end"); }
};

}  // namespace obrisk
