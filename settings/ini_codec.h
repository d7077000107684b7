// Values and names in the INI form QSettings writes, so that files stay readable both ways
// between this store and the released version.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obrisk::ini {

// A text value as QSettings writes it after "key=": escapes, quotes, a doubled leading "@".
std::string EncodeValue(std::string_view value);

// What QSettings reads from the bytes after "key=" as text; nothing for "@Invalid()", which
// QSettings reads as no value at all. Bytes that are not UTF-8 pass unchanged.
std::optional<std::string> DecodeValue(std::string_view raw);

// A key or group name as QSettings writes it: letters, digits, "_-." kept, the rest %XX (the
// store's names are ASCII, where that is byte for byte).
std::string EncodeName(std::string_view name);

}  // namespace obrisk::ini
