#include "settings/setup_catalogue.h"

#include <algorithm>
#include <span>

#include "settings/percent_escape.h"

namespace obrisk {
namespace {

constexpr std::string_view kNameField = "name=";
// Never read for a stored text, which is UTF-8: stands for an absent key.
constexpr std::string_view kAbsent = "\xFF";

// How many bytes a UTF-8 sequence has by its first byte; 0 for one that begins none.
std::size_t sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b < 0xE0) return 2;
    if (b >= 0xE0 && b < 0xF0) return 3;
    if (b >= 0xF0 && b < 0xF5) return 4;
    return 0;
}

// The number of code points, or none when the text is not UTF-8: the registry would store
// U+FFFD in place of such bytes, and the name would not come back.
std::optional<std::size_t> codePoints(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = sequenceLength(b);
        if (n == 0 || i + n > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
        }
        const auto second = n > 1 ? static_cast<unsigned char>(s[i + 1]) : 0;
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second >= 0xA0) ||
            (b == 0xF0 && second < 0x90) || (b == 0xF4 && second >= 0x90))
            return std::nullopt;
        i += n;
    }
    return count;
}

// A name stands on the value's first line.
constexpr std::string_view kNameSpecial = "\n\r";

std::string escapedName(std::string_view name) {
    return PercentEscaped(name, kNameSpecial);
}

// Only what escapedName writes: anything else was not written here.
std::optional<std::string> unescapedName(std::string_view text) {
    if (text.find('\r') != std::string_view::npos) return std::nullopt;
    return PercentUnescaped(text, kNameSpecial);
}

struct Setup {
    std::string name;
    std::string options;
};

std::optional<Setup> parsed(std::string_view value) {
    if (!value.starts_with(kNameField)) return std::nullopt;
    value.remove_prefix(kNameField.size());
    const std::size_t end = value.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::optional<std::string> name = unescapedName(value.substr(0, end));
    if (!name || name->empty()) return std::nullopt;
    return Setup{std::move(*name), std::string(value.substr(end + 1))};
}

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool listedBefore(const std::string& a, const std::string& b) {
    const auto unsignedLess = [](char x, char y) {
        return static_cast<unsigned char>(folded(x)) < static_cast<unsigned char>(folded(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), unsignedLess))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), unsignedLess))
        return false;
    return a < b;  // char_traits<char> compares bytes as unsigned
}

}  // namespace

std::string SetupKey(std::string_view name) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string key = "s";
    key.reserve(1 + 2 * name.size());
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        key += digits[b >> 4];
        key += digits[b & 0xF];
    }
    return key;
}

namespace {

// The setups' names among the entries of section "Setups", in their order.
std::vector<std::string> namesIn(std::span<const Setting> entries) {
    std::vector<std::string> names;
    for (const Setting& entry : entries) {
        std::optional<Setup> setup = parsed(entry.value);
        if (setup && entry.key == SetupKey(setup->name)) names.push_back(std::move(setup->name));
    }
    return names;
}

}  // namespace

std::vector<std::string> SetupCatalogue::stored() const {
    return namesIn(store_.ReadSection(kAppName, kSetupsSection));
}

std::vector<std::string> SetupCatalogue::Names() const {
    std::vector<std::string> names = stored();
    std::sort(names.begin(), names.end(), listedBefore);
    return names;
}

std::optional<std::string> SetupCatalogue::OptionsOf(std::string_view name) const {
    std::optional<Setup> setup =
        parsed(store_.ReadSetting(kAppName, kSetupsSection, SetupKey(name), kAbsent));
    // The registry finds a key whatever the case it was written in: the name must be the same.
    if (!setup || setup->name != name) return std::nullopt;
    return std::move(setup->options);
}

Outcome SetupCatalogue::Save(std::string_view name, std::string_view optionsText) {
    const std::string subject(name);
    if (name.empty()) return Outcome::failure(subject, "a setup needs a name");
    const std::optional<std::size_t> length = codePoints(name);
    if (!length) return Outcome::failure(subject, "a setup's name must be UTF-8 text");
    if (*length > kLongestSetupName) {
        return Outcome::failure(subject, "a setup's name has at most " +
                                             std::to_string(kLongestSetupName) + " characters");
    }
    // Counted in the same step as the write: two copies at one short of the limit would
    // otherwise both see room for one more.
    const auto full = [&](std::span<const Setting> entries) -> std::optional<Failure> {
        const std::vector<std::string> names = namesIn(entries);
        if (names.size() < kMostSetups ||
            std::find(names.begin(), names.end(), name) != names.end())
            return std::nullopt;
        return Failure{subject, std::to_string(kMostSetups) +
                                    " setups are stored already: delete one to save another"};
    };
    std::string value(kNameField);
    value.append(escapedName(name)).append("\n").append(optionsText);
    return store_.WriteSettingUnless(kAppName, kSetupsSection, SetupKey(name), value, full);
}

Outcome SetupCatalogue::Delete(std::string_view name) {
    return store_.RemoveSetting(kAppName, kSetupsSection, SetupKey(name));
}

std::optional<std::string> SetupCatalogue::Remembered() const {
    std::string text = store_.ReadSetting(kAppName, kRememberedSection, kRememberedKey, kAbsent);
    if (text == kAbsent) return std::nullopt;
    return text;
}

Outcome SetupCatalogue::Remember(std::string_view optionsText) {
    return store_.WriteSetting(kAppName, kRememberedSection, kRememberedKey, optionsText);
}

Outcome SetupCatalogue::Forget() {
    return store_.RemoveSetting(kAppName, kRememberedSection, kRememberedKey);
}

}  // namespace obrisk
