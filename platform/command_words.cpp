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

    // The longest candidate that can be run is the program the user meant: a shorter one that
    // happens to exist ("/games/my" before "/games/my games/quake2.exe") may be planted. Of
    // those that cannot, the longest that names a file tells the most (not executable, say),
    // then the shortest missing from the deepest folder that is there; a quote inside an
    // unquoted path is a plain character, as Windows takes it.
    std::optional<Failure> existing;
    std::optional<Failure> inFolder;
    const std::size_t start = line.find_first_not_of(" \t");
    if (line[start] != '"') {
        std::vector<std::size_t> ends;
        for (std::size_t end = start + 1; end <= line.size(); ++end) {
            if ((end == line.size() || isBlank(line[end])) && !isBlank(line[end - 1])) {
                ends.push_back(end);
            }
        }
        for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
            const std::string_view candidate = line.substr(start, *end - start);
            const auto found = find(candidate);
            if (found.ok()) {
                std::vector<std::string> argv = SplitWords(line.substr(*end));
                argv.insert(argv.begin(), std::string(candidate));
                return Command{found.value(), std::move(argv), std::string(line.substr(*end))};
            }
            Failure f = found.failure();
            f.subject = std::string(candidate);
            // What Wine has no prefix, drive or folder for counts as absent.
            if (f.cause == Cause::Other) {
                if (!existing) existing = std::move(f);
            } else if (f.cause == Cause::NotFound && !f.where.empty()) {
                // The deepest folder that is there, and the shortest name missing from it.
                if (!inFolder || f.where.size() >= inFolder->where.size()) inFolder = std::move(f);
            }
        }
    }
    if (!existing) existing = inFolder;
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
