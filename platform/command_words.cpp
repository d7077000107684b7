#include "platform/command_words.h"

#include <algorithm>
#include <optional>

namespace obrisk {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where the first word, as SplitWords reads it, ends.
std::size_t firstWordEnd(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    bool quoted = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (isBlank(text[i]) && !quoted) break;
    }
    return std::min(i, text.size());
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

std::vector<std::string> SplitWindowsArguments(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            std::size_t n = 0;
            while (i + n < text.size() && text[i + n] == '\\') ++n;
            if (i + n < text.size() && text[i + n] == '"') {
                word.append(n / 2, '\\');
                if (n % 2 == 1) {
                    word += '"';
                    i += n;  // past the escaped quote
                } else {
                    i += n - 1;  // the quote is read next
                }
            } else {
                word.append(n, '\\');
                i += n - 1;
            }
            inWord = true;
        } else if (c == '"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                word += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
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
                return Command{found.value(), std::move(argv), std::string(line.substr(end))};
            }
            // A Windows path Wine has no folder for is as absent as a missing file.
            if (found.failure().cause == Cause::Other) {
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
    return Command{found.value(), std::move(words), std::string(line.substr(firstWordEnd(line)))};
}

}  // namespace obrisk
