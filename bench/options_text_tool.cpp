// The remembered options' text of the options given, as the launcher writes it, for the
// benchmarks' settings: a script that named an option the launcher no longer has, or left one
// out, would otherwise measure another window without a word, as the launcher passes over what
// it cannot read.
// Usage: options_text_tool NAME=VALUE|NAME<FILE...
//        (every option is named but the dmflags boxes, dmflagsN, which are unchecked unless
//        named; a later NAME gives that option again; NAME<FILE gives FILE's bytes as the value,
//        for a value longer than one argument can be)
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "launch/options_text.h"

int main(int argc, char** argv) {
    obrisk::KeptOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view given = argv[i];
        const std::size_t equals = given.find_first_of("=<");
        std::string value;
        if (equals != std::string_view::npos && given[equals] == '<') {
            std::ifstream file{std::string(given.substr(equals + 1)), std::ios::binary};
            value.assign(std::istreambuf_iterator<char>(file), {});
            if (!file.good() && !file.eof()) {
                std::cerr << "options_text_tool: cannot read " << given.substr(equals + 1) << "\n";
                return 2;
            }
        } else if (equals != std::string_view::npos) {
            value = given.substr(equals + 1);
        }
        if (equals == std::string_view::npos ||
            !obrisk::ReadOption(options, given.substr(0, equals), value)) {
            std::cerr << "options_text_tool: \"" << given
                      << "\" is no option with a value its control can hold\n";
            return 2;
        }
    }
    for (const obrisk::KeptOption& option : obrisk::KeptOptionsTable) {
        const bool given = std::visit(
            [&](auto field) {
                if constexpr (std::is_same_v<decltype(field), obrisk::BoxesField>) {
                    return true;
                } else {
                    return (options.*field).has_value();
                }
            },
            option.field);
        if (!given) {
            std::cerr << "options_text_tool: no value given for " << option.name << "\n";
            return 2;
        }
    }
    std::cout << obrisk::OptionsText(options) << '\n';
    return 0;
}
