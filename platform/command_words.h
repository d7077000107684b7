// Reading a command-line text the way the Windows program start reads it, for platforms that
// start programs from an argument list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace obrisk {

// Spaces and tabs separate words; a double-quoted stretch belongs to one word and loses its
// quotes. A backslash is a plain character: directories end in one.
std::vector<std::string> SplitWords(std::string_view text);

// Words as a Windows program's C runtime reads them from its command line: a backslash is
// plain unless it comes before a quote, 2n backslashes and a quote give n and open or close a
// quoted stretch, 2n+1 give n and a quote, and "" inside quotes is a quote.
std::vector<std::string> SplitWindowsArguments(std::string_view text);

struct Command {
    std::string path;               // the program file to run
    std::vector<std::string> argv;  // argv[0] is the program as the line names it
    std::string rest;               // the line after the program's name
};

}  // namespace obrisk
