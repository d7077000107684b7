// The window thread's work run on a fiber of its own: a modal window's loop, once it waits for
// input, hands control back to the scenario, which goes on while the window is open and gives
// the loop control again at its next step.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <utility>

#include "windows/win32/message_loop.h"

namespace obrisk::test {

class UiFiber {
  public:
    // One for the thread, made at the first use and kept to the end of the program.
    static UiFiber& instance() {
        static UiFiber fiber;
        return fiber;
    }

    // Runs `job` on the fiber; returns once it is done or a modal loop it started waits. While
    // a loop waits, the job runs here, and the loop then looks at what the job left it.
    void run(std::function<void()> job) {
        if (waiting_) {
            job();
            ::SwitchToFiber(ui_);
            return;
        }
        job_ = std::move(job);
        ::SwitchToFiber(ui_);
    }
    bool modalWaiting() const { return waiting_ > 0; }

  private:
    UiFiber() {
        scenario_ = ::IsThreadAFiber() ? ::GetCurrentFiber() : ::ConvertThreadToFiber(nullptr);
        ui_ = ::CreateFiber(0, &body, this);
        win32::setModalIdle([this] {
            if (::GetCurrentFiber() != ui_) {
                // A loop started by a job run while another waits: no scenario to go back to.
                ::WaitMessage();
                return;
            }
            ++waiting_;
            ::SwitchToFiber(scenario_);
            --waiting_;
        });
    }

    static void WINAPI body(void* fiber) {
        auto& self = *static_cast<UiFiber*>(fiber);
        for (;;) {
            if (self.job_) std::exchange(self.job_, nullptr)();
            ::SwitchToFiber(self.scenario_);
        }
    }

    void* scenario_ = nullptr;
    void* ui_ = nullptr;
    int waiting_ = 0;
    std::function<void()> job_;
};

}  // namespace obrisk::test
