// Work that start-up can do on a thread of its own while the toolkit connects to the display:
// what the first window needs and nothing of the toolkit touches, readied ahead.
#pragma once

#include <thread>

namespace obrisk {

class SettingsStore;

class StartAhead {
  public:
    // Reads the store ahead too: it is the caller's again once wait() returns.
    explicit StartAhead(const SettingsStore& store);
    StartAhead(const StartAhead&) = delete;
    StartAhead& operator=(const StartAhead&) = delete;
    ~StartAhead() { wait(); }

    void wait();

  private:
    std::thread fonts_;
    std::thread settings_;
};

}  // namespace obrisk
