#include "game/wine_registry.h"

#include <cstdint>

#include "game/utf8_append.h"

namespace obrisk::game {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// UTF-16 code units from escapes, joined into UTF-8 as they come.
class Utf16Text {
  public:
    void unit(std::uint32_t u) {
        if (u >= 0xDC00 && u <= 0xDFFF && high_) {
            AppendUtf8(out_, 0x10000 + ((*high_ - 0xD800) << 10) + (u - 0xDC00));
            high_.reset();
            return;
        }
        flush();
        if (u >= 0xD800 && u <= 0xDBFF) {
            high_ = u;
        } else {
            AppendUtf8(out_, u >= 0xDC00 && u <= 0xDFFF ? 0xFFFD : u);
        }
    }
    void byte(char c) {
        flush();
        out_ += c;
    }
    std::string done() && {
        flush();
        return std::move(out_);
    }

  private:
    void flush() {
        if (high_) AppendUtf8(out_, 0xFFFD);
        high_.reset();
    }
    std::string out_;
    std::optional<std::uint32_t> high_;
};

}  // namespace

std::optional<Unescaped> UnescapeRegistryText(std::string_view text, char end) {
    Utf16Text out;
    std::size_t i = 0;
    while (i < text.size() && text[i] != end) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.byte(text[i++]);
            continue;
        }
        const char c = text[++i];
        ++i;
        switch (c) {
            case 'a':
                out.unit('\a');
                break;
            case 'b':
                out.unit('\b');
                break;
            case 'e':
                out.unit(0x1B);
                break;
            case 'f':
                out.unit('\f');
                break;
            case 'n':
                out.unit('\n');
                break;
            case 'r':
                out.unit('\r');
                break;
            case 't':
                out.unit('\t');
                break;
            case 'v':
                out.unit('\v');
                break;
            case 'x': {
                // Wine writes fewer than four digits where no hex digit follows.
                std::uint32_t u = 0;
                int digits = 0;
                for (; digits < 4 && i < text.size() && hexDigit(text[i]) >= 0; ++digits, ++i) {
                    u = u * 16 + static_cast<std::uint32_t>(hexDigit(text[i]));
                }
                out.unit(digits == 0 ? 'x' : u);
                break;
            }
            default:
                if (c >= '0' && c <= '7') {
                    std::uint32_t u = static_cast<std::uint32_t>(c - '0');
                    for (int digits = 1;
                         digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7';
                         ++digits, ++i) {
                        u = u * 8 + static_cast<std::uint32_t>(text[i] - '0');
                    }
                    out.unit(u);
                } else {
                    out.byte(c);  // \\, \", \[, \] and any other: the character itself
                }
        }
    }
    if (i >= text.size()) return std::nullopt;
    return Unescaped{std::move(out).done(), text.substr(i + 1)};
}

std::optional<std::string> RegistrySectionOf(std::string_view line) {
    if (!line.starts_with('[')) return std::nullopt;
    std::optional<Unescaped> key = UnescapeRegistryText(line.substr(1), ']');
    if (!key) return std::nullopt;
    return std::move(key->text);
}

std::optional<RegistryValue> RegistryValueOf(std::string_view line) {
    RegistryValue value;
    std::string_view rest;
    if (line.starts_with("@=")) {
        rest = line.substr(2);
    } else if (line.starts_with('"')) {
        std::optional<Unescaped> name = UnescapeRegistryText(line.substr(1), '"');
        if (!name || !name->rest.starts_with('=')) return std::nullopt;
        value.name = std::move(name->text);
        rest = name->rest.substr(1);
    } else {
        return std::nullopt;
    }
    // str(2):"..." and the rest are other types; a string cut short is none of them.
    if (rest.starts_with('"')) {
        if (std::optional<Unescaped> text = UnescapeRegistryText(rest.substr(1), '"')) {
            value.text = std::move(text->text);
        }
    }
    return value;
}

}  // namespace obrisk::game
