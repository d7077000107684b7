#include "launch/engine_line.h"

namespace obrisk {
namespace {

// The engine compares plain chars, signed on its compiler: bytes over 126 split as blanks do.
bool splits(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= 32 || b > 126;
}

}  // namespace

bool GameReadsAsOneWord(std::string_view value) {
    // Every byte tested without a branch, which the compiler makes many at once: the directory
    // of 300,000 characters is tested at every composition.
    bool ends = false;
    for (const char c : value) ends |= splits(c) | (c == ';') | (c == '"') | (c == '$');
    return !ends && value.find("//") == std::string_view::npos;
}

std::vector<std::string_view> EngineWords(std::string_view line) {
    std::size_t i = 0;
    if (!line.empty() && line[0] == '"') {
        const std::size_t close = line.find('"', 1);
        i = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && static_cast<unsigned char>(line[i]) > ' ') ++i;
    }
    std::vector<std::string_view> words;
    while (i < line.size()) {
        while (i < line.size() && splits(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !splits(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace obrisk
