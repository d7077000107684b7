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
    NoWinePrefix,        // `where`: the prefix looked for
    NoWineDrive,         // `where`: the drive's link in the prefix
    NoWineFolder,        // `where`: the drive's link; `what`: the folder, from the drive down
    NoWine,              // the program is a Windows one and there is no wine to start it
    WindowsProgramHere,  // a Windows program under a Linux directory; `what`: the drive path
    WineRefused,         // Wine would not start the program; `reason`: Wine's words
    NoFolder,            // the program's folder, the subject, is not there
};

struct Failure {
    Failure(std::string s = {}, std::string r = {}, Cause c = Cause::Other)
        : subject(std::move(s)), reason(std::move(r)), cause(c) {}

    std::string subject;  // the directory, program or file the step worked on
    std::string reason;   // the operating system's words for what went wrong
    Cause cause = Cause::Other;
    std::string where;  // the Wine prefix or drive looked in, or the folder a file is missing from
    std::string what;   // the name not found there, or the path Wine names the folder by
    bool chosenWine = false;  // the prefix or wine was the one the player chose for the game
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
