#include "platform/program_lookup.h"

#include <algorithm>

#include "platform/byte_positions.h"

namespace obrisk {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Whether a name "." or ".." stands in `line` between `start` and `end`.
bool hasDotName(std::string_view line, std::size_t start, std::size_t end,
                const std::vector<std::size_t>& separators) {
    std::size_t from = start;
    for (auto s = separators.begin(); s != separators.end() && *s <= end; ++s) {
        if (*s < start) continue;
        const std::string_view name = line.substr(from, *s - from);
        if (name == "." || name == "..") return true;
        from = *s + 1;
    }
    return false;
}

struct Candidate {
    std::size_t end;        // in the line
    std::size_t folderEnd;  // past its last separator; 0 without one
};

Result<LookedUp> found(std::string_view line, std::size_t start, std::size_t end,
                       std::string file) {
    return LookedUp{std::move(file), std::string(line.substr(start, end - start)),
                    std::string(line.substr(end))};
}

Result<LookedUp> failed(std::string_view subject, const Failure& why) {
    Failure f = why;
    f.subject = std::string(subject);
    return Result<LookedUp>::failure(std::move(f));
}

// The one program file `name`, which has a folder.
Result<LookedUp> only(std::string_view line, std::size_t start, std::size_t end,
                      std::string_view name, ProgramPlaces& places) {
    const std::string file = places.fileOf(name);
    const Result<EntryKind> kind = places.kindOf(file);
    if (!kind.ok()) return failed(name, kind.failure());
    const Result<std::string> run = places.runnable(file, kind.value());
    if (!run.ok()) return failed(name, run.failure());
    return found(line, start, end, run.value());
}

}  // namespace

Result<LookedUp> LookUpProgram(std::string_view line,
                               const std::vector<std::string_view>& ownFolders,
                               ProgramPlaces& places) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return Result<LookedUp>::failure("", "the command line is empty");

    const std::vector<std::size_t> separators = places.separators(line);
    // Just past the separators that stand before `end`.
    const auto before = [&separators](std::size_t end) {
        return std::lower_bound(separators.begin(), separators.end(), end);
    };

    if (line[start] == '"') {  // the quoted text, as it stands
        const std::size_t close = std::min(line.find('"', start + 1), line.size());
        const std::string_view name = line.substr(start + 1, close - start - 1);
        const std::string rest(line.substr(std::min(close + 1, line.size())));
        const auto last = before(close);
        if (last == separators.begin() || *(last - 1) <= start) {
            const Result<std::string> searched = places.search(name);
            if (!searched.ok()) return failed(name, searched.failure());
            return LookedUp{searched.value(), std::string(name), rest};
        }
        Result<LookedUp> r = only(line, start + 1, close, name, places);
        if (r.ok()) r.value().rest = rest;
        return r;
    }

    // Every candidate: the words up to each blank, with where its folder ends.
    std::vector<std::size_t> blanks = PositionsOf(line.substr(start), ' ', '\t');
    blanks.push_back(line.size() - start);
    std::vector<Candidate> candidates;
    for (const std::size_t blank : blanks) {
        const std::size_t i = start + blank;
        if (isBlank(line[i - 1])) continue;
        const auto last = before(i);
        candidates.push_back({i, last == separators.begin() ? 0 : *(last - 1) + 1});
    }
    if (candidates.front().folderEnd == 0) {  // a first word without a folder: the search's
        const std::string_view name = line.substr(start, candidates.front().end - start);
        const Result<std::string> searched = places.search(name);
        if (!searched.ok()) return failed(name, searched.failure());
        return found(line, start, candidates.front().end, searched.value());
    }

    // The folder to look in: the Quake II directory's when the line begins with it, which must
    // be there, or one deeper that the leading words reach.
    std::size_t folderEnd = 0;
    for (const std::string_view own : ownFolders) {
        if (own.empty() || line.substr(start, own.size()) != own) continue;
        // The directory's own last separator, or the one the line puts right after it.
        const std::size_t ownEnd = start + own.size();
        const auto after = before(ownEnd);
        std::size_t end = after == separators.begin() ? 0 : *(after - 1) + 1;
        if (after != separators.end() && *after == ownEnd && end < ownEnd) end = ownEnd + 1;
        folderEnd = std::max(folderEnd, end);
    }
    if (folderEnd != 0) {
        const std::string_view folder = line.substr(start, folderEnd - start);
        if (!places.isFolder(folder)) {
            // Where Wine has no prefix or drive for it, that is the reason to give.
            if (const std::optional<Failure> why = places.unreachable(folder)) {
                const auto first =
                    std::find_if(candidates.begin(), candidates.end(),
                                 [&](const Candidate& c) { return c.folderEnd == folderEnd; });
                const std::size_t end =
                    first != candidates.end() ? first->end : candidates.front().end;
                return failed(line.substr(start, end - start), *why);
            }
            return Result<LookedUp>::failure(std::string(folder), "does not exist",
                                             Cause::NoFolder);
        }
    }
    // The deepest folder there that the leading words reach, the directory's own at the least.
    const auto lowest =
        std::lower_bound(separators.begin(), separators.end(), std::max(start, folderEnd));
    const auto deepest = std::max(lowest, before(candidates.back().end));
    const auto isFolderAt = [&](std::vector<std::size_t>::const_iterator s) {
        return places.isFolder(line.substr(start, *s + 1 - start));
    };
    if (lowest != deepest && places.nothingBelowMissing(line) &&
        !hasDotName(line, start, *(deepest - 1), separators)) {
        // The folders there form a chain: begin at the first word's own folder, which is most
        // often there, and walk deeper while they are, or shallower until one is.
        auto s = std::lower_bound(lowest, deepest, candidates.front().folderEnd - 1);
        if (s == deepest || *s != candidates.front().folderEnd - 1) s = lowest;
        if (isFolderAt(s)) {
            folderEnd = *s + 1;
            while (++s != deepest && isFolderAt(s)) folderEnd = *s + 1;
        } else {
            while (s != lowest) {
                if (isFolderAt(--s)) {
                    folderEnd = *s + 1;
                    break;
                }
            }
        }
    } else {
        for (auto s = deepest; s != lowest; --s) {
            if (isFolderAt(s - 1)) {
                folderEnd = *(s - 1) + 1;
                break;
            }
        }
    }

    // In it, the longest candidate that names an entry; none there: the shortest names the start.
    const Candidate* shortest = nullptr;
    for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) {
        if (c->folderEnd < folderEnd) break;
        if (c->folderEnd != folderEnd) continue;
        shortest = &*c;
        const std::string_view name = line.substr(start, c->end - start);
        const std::string file = places.fileOf(name);
        const Result<EntryKind> kind = places.kindOf(file);
        if (!kind.ok()) continue;
        const Result<std::string> run = places.runnable(file, kind.value());
        if (!run.ok()) return failed(name, run.failure());
        return found(line, start, c->end, run.value());
    }
    if (!shortest) {
        // Nothing lies in that folder itself: the shortest candidate that reaches below it.
        const auto below =
            std::find_if(candidates.begin(), candidates.end(),
                         [&](const Candidate& c) { return c.folderEnd > folderEnd; });
        shortest = below != candidates.end() ? &*below : &candidates.front();
    }
    const std::string_view name = line.substr(start, shortest->end - start);
    const Result<EntryKind> kind = places.kindOf(places.fileOf(name));
    return failed(name, kind.ok() ? Failure{"", "cannot be found"} : kind.failure());
}

}  // namespace obrisk
