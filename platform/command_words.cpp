#include "platform/command_words.h"

#include <optional>

namespace obrisk {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (isBlank(c) && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

Result<Command> ReadCommandLine(std::string_view line, const FindExecutable& find) {
    std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return Result<Command>::failure("", "the command line is empty");

    // Of the candidates that name a file, the longest is the one the user meant, and its
    // reason (not executable, say) is the one that helps.
    std::optional<Failure> existing;
    const std::size_t start = line.find_first_not_of(" \t");
    if (line[start] != '"') {
        // Each prefix that ends before a blank, then the whole line, up to the first quote.
        const std::size_t quote = line.find('"', start);
        const std::size_t limit = quote == std::string_view::npos ? line.size() : quote;
        for (std::size_t end = start; end <= limit; ++end) {
            if (end < limit && !isBlank(line[end])) continue;
            if (end > start && isBlank(line[end - 1])) continue;
            if (end == limit && quote != std::string_view::npos) break;
            const std::string_view candidate = line.substr(start, end - start);
            const auto found = find(candidate);
            if (found.ok()) {
                std::vector<std::string> argv = SplitWords(line.substr(end));
                argv.insert(argv.begin(), std::string(candidate));
                return Command{found.value(), std::move(argv)};
            }
            if (found.failure().cause != Cause::NotFound) {
                existing = found.failure();
                existing->subject = std::string(candidate);
            }
        }
    }
    if (existing) return Result<Command>::failure(*std::move(existing));
    // The first word as the splitter reads it; its failure is the one to report.
    const auto found = find(words.front());
    if (!found.ok()) {
        Failure f = found.failure();
        f.subject = words.front();
        return Result<Command>::failure(std::move(f));
    }
    return Command{found.value(), std::move(words)};
}

}  // namespace obrisk
