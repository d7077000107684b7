// Failures as values: what failed, on which path or program, and the system's reason.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace obrisk {

// Whether what a step worked on was there at all, and where Wine did not find a Windows path:
// the launcher's messages and hints depend on it.
enum class Cause {
    Other,
    NotFound,
    NoWinePrefix,        // `lookedIn`: the prefix looked for
    NoWineDrive,         // `lookedIn`: the drive's link in the prefix
    NoWineFolder,        // `lookedIn`: the drive's link; `missingFolder` says what is not there
    NoWine,              // the program is a Windows one and no wine starts it; see `wineProgram`
    WindowsProgramHere,  // a Windows program under a Linux directory; `drivePath`: as Wine names it
    WineRefused,         // Wine would not start the program; `reason`: Wine's words
    NoFolder,            // the program's folder, the subject, is not there
};

struct Failure {
    Failure(std::string s = {}, std::string r = {}, Cause c = Cause::Other)
        : subject(std::move(s)), reason(std::move(r)), cause(c) {}

    std::string subject;  // the directory, program or file the step worked on
    std::string reason;   // the operating system's words for what went wrong
    Cause cause = Cause::Other;
    // Where the step looked and did not find what it needed: the Wine prefix (NoWinePrefix),
    // the drive's link in the prefix (NoWineDrive, NoWineFolder), or, for a program not found,
    // the folder that is there without it (NotFound).
    std::string lookedIn;
    std::string missingFolder;  // NoWineFolder: the names from the drive to the first not there
    std::string drivePath;      // WindowsProgramHere: the directory as Wine names it
    std::string wineProgram;    // NoWine with chosenWine: the wine chosen, which cannot start
    bool chosenWine = false;    // the prefix or wine was the one the player chose for the game
};

// A value, or the failure that kept it from being made.
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
    static Result failure(std::string subject, std::string reason, Cause cause = Cause::Other) {
        return Result(Failure{std::move(subject), std::move(reason), cause});
    }
    static Result failure(Failure f) { return Result(std::move(f)); }

    bool ok() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const Failure& failure() const { return failure_; }

  private:
    explicit Result(Failure f) : failure_(std::move(f)) {}
    std::optional<T> value_;
    Failure failure_;
};

struct Done {};
using Outcome = Result<Done>;

inline Outcome success() {
    return Outcome(Done{});
}

}  // namespace obrisk
