// Unknown options are passed over, so that a later version may add options that this one
// leaves.
#include "launch/options_text.h"

#include <charconv>

#include "settings/percent_escape.h"

namespace obrisk {
namespace {

// Each option stands between semicolons, on no line of its own.
constexpr std::string_view kSpecial = "\n\r;";

std::string escaped(std::string_view text) {
    return PercentEscaped(text, kSpecial);
}

std::optional<std::string> unescaped(std::string_view text) {
    return PercentUnescaped(text, kSpecial);
}

std::optional<CheckValue> checkOf(std::string_view text) {
    if (text == "0") return kUnchecked;
    if (text == "1") return kChecked;
    return std::nullopt;
}

void line(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append("=").append(escaped(value)).append(";");
}

}  // namespace

std::string OptionsText(const KeptOptions& o) {
    std::string out = "v=1;";
    line(out, "map", o.map);
    line(out, "timelimit", o.timeLimit);
    line(out, "fraglimit", o.fragLimit);
    line(out, "teamplay", isSet(o.teamplay) ? "1" : "0");
    line(out, "perteam", o.perTeam);
    line(out, "bots", o.bots);
    line(out, "skill", o.skill);
    line(out, "autoskill", isSet(o.autoSkill) ? "1" : "0");
    line(out, "close", isSet(o.close) ? "1" : "0");
    line(out, "ctf", o.ctfNotice ? "1" : "0");
    for (const auto& row : DmflagsTable) {
        const auto box = o.dmflags.find(row.controlIndex);
        const bool set = box != o.dmflags.end() && isSet(box->second);
        line(out, "dmflags" + std::to_string(row.controlIndex), set ? "1" : "0");
    }
    return out;
}

StoredOptions ParseOptionsText(std::string_view text) {
    StoredOptions o;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view row = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t equals = row.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view name = row.substr(0, equals);
        const std::optional<std::string> value = unescaped(row.substr(equals + 1));
        if (!value) continue;
        const std::optional<CheckValue> check = checkOf(*value);
        if (name == "map")
            o.map = *value;
        else if (name == "timelimit")
            o.timeLimit = *value;
        else if (name == "fraglimit")
            o.fragLimit = *value;
        else if (name == "perteam")
            o.perTeam = *value;
        else if (name == "bots")
            o.bots = *value;
        else if (name == "skill")
            o.skill = *value;
        else if (name == "teamplay")
            o.teamplay = check;
        else if (name == "autoskill")
            o.autoSkill = check;
        else if (name == "close")
            o.close = check;
        else if (name == "ctf" && check)
            o.ctfNotice = isSet(*check);
        else if (name.starts_with("dmflags") && check) {
            int index = 0;
            const std::string_view digits = name.substr(7);
            const auto [at, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (error != std::errc{} || at != digits.data() + digits.size()) continue;
            for (const auto& row : DmflagsTable) {
                if (row.controlIndex == index) o.dmflags[row.controlIndex] = *check;
            }
        }
    }
    return o;
}

}  // namespace obrisk
