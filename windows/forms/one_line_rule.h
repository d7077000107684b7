// What a one-line box, or a combo box's text field, keeps of a paste that holds a line break:
// the pasted text up to its first line break, as the system's own one-line control keeps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obrisk::forms {

struct KeptText {
    std::string text;
    std::size_t cursor = 0;  // in bytes, just after what was kept of the paste
};

// `text` is the box's text after a paste that ends at byte `cursor`; a line break can have come
// only with it, since no key types one there. None when nothing has to go.
inline std::optional<KeptText> CutAtPastedLineBreak(std::string_view text, std::size_t cursor) {
    const std::size_t lineBreak = text.substr(0, cursor).find_first_of("\r\n");
    if (lineBreak == std::string_view::npos) return std::nullopt;
    std::string kept(text.substr(0, lineBreak));
    kept += text.substr(cursor);
    return KeptText{std::move(kept), lineBreak};
}

}  // namespace obrisk::forms
