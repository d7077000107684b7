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

// A key or group name as QSettings writes it: letters, digits and "_-." kept, "/" as "\\", other
// characters as %XX up to U+00FF and %UXXXX above, one for each UTF-16 code unit.
std::string EncodeName(std::string_view name);

// A key or group name as QSettings reads it from what is written before "=" or between "[]":
// the bytes as UTF-8, then "\\" as "/" and %XX and %UXXXX escapes, with the hex digits read as
// QString::toUShort reads them. In UTF-8, with U+FFFD for what has no UTF-8 form.
std::string DecodeName(std::string_view written);

// A name as text, the way QSettings holds it: bytes that are not UTF-8 as U+FFFD.
std::string NameText(std::string_view name);

}  // namespace obrisk::ini
