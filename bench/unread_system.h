// The native system with the game's folder unreadable: LAUNCH!'s check then reads nothing and
// finds nothing, which is LAUNCH! as it is without the check, for the check's benchmark.
#pragma once

#include <memory>

#include "platform/native_system.h"
#include "platform/system.h"

namespace bench {

class UnreadSystem final : public obrisk::System {
  public:
    using TaskId = obrisk::TaskId;
    template <class T>
    using Result = obrisk::Result<T>;

    obrisk::Outcome changeDirectory(std::string_view path) override {
        return real_->changeDirectory(path);
    }
    obrisk::Outcome changeDrive(std::string_view text) override { return real_->changeDrive(text); }
    Result<TaskId> startProgram(std::string_view line, obrisk::WindowState state) override {
        return real_->startProgram(line, state);
    }
    Result<obrisk::FoundProgram> findProgram(std::string_view line, std::string_view directory,
                                             std::string_view composed) override {
        return real_->findProgram(line, directory, composed);
    }
    Result<TaskId> startFound(const obrisk::FoundProgram& p, obrisk::WindowState state,
                              obrisk::Watch watch) override {
        return real_->startFound(p, state, watch);
    }
    bool awaitsAnswer(TaskId task) const override { return real_->awaitsAnswer(task); }
    obrisk::WaitSet waitSet() const override { return real_->waitSet(); }
    std::vector<obrisk::StartNews> news() override { return real_->news(); }
    std::optional<std::string> localFolder(std::string_view path) override {
        return real_->localFolder(path);
    }
    obrisk::FileReader* files() override { return nullptr; }
    Result<TaskId> startEditor(std::string_view line, std::string_view directory,
                               obrisk::WindowState state) override {
        return real_->startEditor(line, directory, state);
    }
    void endProgram() override { real_->endProgram(); }

  private:
    std::unique_ptr<obrisk::System> real_ = obrisk::makeNativeSystem();
};

}  // namespace bench
