// Following the programs the launcher started: how long, what the window's event loop waits on
// meanwhile, and what each came to.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace obrisk {

// Identifies a started program (its process id).
using TaskId = std::int64_t;

// How long a start is followed.
enum class Watch {
    None,    // not at all
    Answer,  // until the start has really happened, for a launcher about to end
    End,     // until the program ends, for a launcher that stays open
};

// A descriptor to read (POSIX) or a handle to wait for (Windows).
using WaitHandle = std::intptr_t;

// What the event loop waits on: any handle ready, or the deadline reached, means news.
struct WaitSet {
    std::vector<WaitHandle> handles;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    bool empty() const { return handles.empty() && !deadline; }
};

// What a followed start came to.
struct StartNews {
    enum class Kind {
        Answered,  // Wine's start has exited; the game runs unless it failed
        NoAnswer,  // Wine gave no answer in time
        Ended,     // the program itself ended
    };
    TaskId task = 0;
    Kind kind = Kind::Ended;
    Watch watch = Watch::End;
    std::string program;        // as the line names it
    bool throughWine = false;   // started by Wine's start, which passes on the code's low byte
    bool programThere = false;  // its file is still there (where Wine failed)
    std::optional<std::int64_t> exitCode;
    std::optional<int> signal;  // the one that ended it, on POSIX
    std::string output;         // the end of what Wine's start wrote on standard output
    std::chrono::steady_clock::duration ran{};
};

}  // namespace obrisk
