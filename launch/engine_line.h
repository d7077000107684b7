// How Quake II itself reads its command line, so that the launcher can tell what the game will
// make of a line before it runs it. The released Windows engine takes the line after the C
// runtime has skipped the program name, splits it at every byte of 32 or less or over 126 with
// no notion of quotes, keeps at most 49 words and empties every word of 128 bytes or more; each
// "+set NAME VALUE" is then run through its console, which splits at ";", treats '"' as a quote,
// expands "$" and ends at "//".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace obrisk {

// The most words the engine keeps after its program name, and the length from which it empties
// a word.
inline constexpr std::size_t kEngineMaxWords = 49;
inline constexpr std::size_t kEngineMaxWordLength = 128;

// Whether the game reads `value` as one whole word of a "+set": no byte it splits at, and none
// of its console's separators, quotes, macros or comments.
bool GameReadsAsOneWord(std::string_view value);

// The words the game sees after its program name, before it keeps or empties any: the line
// after the C runtime's skip of the program (quoted: to the closing quote; else to the first
// byte of 32 or less), split as the engine splits it.
std::vector<std::string_view> EngineWords(std::string_view commandLine);

}  // namespace obrisk
