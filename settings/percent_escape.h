// Texts kept within one field of a stored value: `%` and each byte of `special` are written as
// `%` and the byte's two capital hex digits, so that the field's own separators cannot occur.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obrisk {

std::string PercentEscaped(std::string_view text, std::string_view special);
// The text back; none when a `%` starts anything but one of those escapes, which this escaping
// never writes.
std::optional<std::string> PercentUnescaped(std::string_view text, std::string_view special);

}  // namespace obrisk
