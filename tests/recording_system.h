// A System that records the operations asked of it and fails the ones it is told to.
#pragma once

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

    Result<FoundProgram> findProgram(std::string_view line, std::string_view dir) override {
        if (!found) return System::findProgram(line, dir);
        FoundProgram p = *found;
        p.line = line;
        if (p.windowsProgram && p.gameLine.empty()) p.gameLine = line;  // as Windows passes it
        return p;
    }
    FileReader* files() override { return reader; }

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
