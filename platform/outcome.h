// Failures as values: what failed, on which path or program, and the system's reason.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace obrisk {

// Whether what a step worked on was there at all: the launcher's hints depend on it.
enum class Cause { Other, NotFound };

struct Failure {
    std::string subject;  // the directory, program or file the step worked on
    std::string reason;   // the operating system's words for what went wrong
    Cause cause = Cause::Other;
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
