// What the user's session tells of where other programs keep their files: its variables, the home
// folder and the programs on PATH, read from the process on Linux; none of it on Windows, where
// the registry tells instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace obrisk {

class UserEnvironment {
  public:
    virtual ~UserEnvironment() = default;
    // The variable's value; none where it is not set.
    virtual std::optional<std::string> variable(std::string_view name) const = 0;
    // $HOME when it is absolute, else the account's home folder; empty when there is neither.
    virtual std::string home() const = 0;
    // The file the program search of a start runs for `name`: the first executable regular file
    // of that name in a folder of PATH; none when there is none.
    virtual std::optional<std::string> programOnPath(std::string_view name) const = 0;
};

// This process's, as it stands whenever it is asked.
std::unique_ptr<UserEnvironment> makeNativeUserEnvironment();

}  // namespace obrisk
