// String values of the Windows registry, as other programs' installers leave them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace obrisk {

enum class Hive { LocalMachine, CurrentUser };

class RegistryValues {
  public:
    virtual ~RegistryValues() = default;
    // The string value `name` (any letter case) of `key` ("SOFTWARE\Valve\Steam") in `hive`, in
    // UTF-8; none where the key or value is not there or is not a string.
    virtual std::optional<std::string> value(Hive hive, std::string_view key,
                                             std::string_view name) = 0;
};

// The system's registry on Windows, read as it stands (no view redirected); none elsewhere.
std::unique_ptr<RegistryValues> makeNativeRegistryValues();

}  // namespace obrisk
