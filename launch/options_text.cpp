#include "launch/options_text.h"

#include <charconv>

#include "settings/percent_escape.h"

namespace obrisk {
namespace {

// Each option stands between semicolons, on no line of its own.
constexpr std::string_view kSpecial = "\n\r;";
constexpr std::string_view kVersion = "v=1;";

std::optional<CheckValue> checkOf(std::string_view text) {
    if (text == "0") return kUnchecked;
    if (text == "1") return kChecked;
    return std::nullopt;
}

void append(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append("=").append(PercentEscaped(value, kSpecial)).append(";");
}

std::string_view checkText(bool set) {
    return set ? "1" : "0";
}

// The box a name gives, "dmflags" and a control index of the table.
std::optional<std::int16_t> boxOf(std::string_view name, std::string_view boxes) {
    if (!name.starts_with(boxes)) return std::nullopt;
    const std::string_view digits = name.substr(boxes.size());
    int index = 0;
    const auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc{} || at != digits.data() + digits.size()) return std::nullopt;
    for (const auto& row : DmflagsTable) {
        if (row.controlIndex == index) return row.controlIndex;
    }
    return std::nullopt;
}

}  // namespace

std::string OptionsText(const KeptOptions& o) {
    std::string out(kVersion);
    for (const KeptOption& option : KeptOptionsTable) {
        const std::string_view name = option.name;
        if (const auto* text = std::get_if<TextField>(&option.field)) {
            append(out, name, (o.*(*text)).value_or(""));
        } else if (const auto* check = std::get_if<CheckField>(&option.field)) {
            append(out, name, checkText(isSet((o.*(*check)).value_or(kUnchecked))));
        } else if (const auto* shown = std::get_if<ShownField>(&option.field)) {
            append(out, name, checkText((o.*(*shown)).value_or(false)));
        } else if (const auto* boxes = std::get_if<BoxesField>(&option.field)) {
            for (const auto& row : DmflagsTable) {
                const auto box = (o.*(*boxes)).find(row.controlIndex);
                const bool set = box != (o.*(*boxes)).end() && isSet(box->second);
                append(out, std::string(name) + std::to_string(row.controlIndex), checkText(set));
            }
        }
    }
    return out;
}

bool ReadOption(KeptOptions& o, std::string_view name, std::string_view value) {
    for (const KeptOption& option : KeptOptionsTable) {
        if (const auto* boxes = std::get_if<BoxesField>(&option.field)) {
            const auto box = boxOf(name, option.name);
            if (!box) continue;
            const auto check = checkOf(value);
            if (check) (o.*(*boxes))[*box] = *check;
            return check.has_value();
        }
        if (name != option.name) continue;
        if (const auto* text = std::get_if<TextField>(&option.field)) {
            o.*(*text) = std::string(value);
            return true;
        }
        // A check box's value that it cannot hold takes the box's earlier one away; the
        // notice's keeps it.
        const auto check = checkOf(value);
        if (const auto* box = std::get_if<CheckField>(&option.field)) {
            o.*(*box) = check;
        } else if (const auto* shown = std::get_if<ShownField>(&option.field)) {
            if (check) o.*(*shown) = isSet(*check);
        }
        return check.has_value();
    }
    return false;
}

KeptOptions ParseOptionsText(std::string_view text) {
    KeptOptions o;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view row = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t equals = row.find('=');
        if (equals == std::string_view::npos) continue;
        const std::optional<std::string> value = PercentUnescaped(row.substr(equals + 1), kSpecial);
        if (value) ReadOption(o, row.substr(0, equals), *value);
    }
    return o;
}

}  // namespace obrisk
