#include "platform/wine_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/posix_spawn_detached.h"

extern char** environ;

namespace obrisk {
namespace {

std::vector<std::string> environmentWith(std::string_view name, const std::string& value) {
    std::vector<std::string> entries;
    const std::string prefix = std::string(name) + "=";
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*e);
    }
    entries.push_back(prefix + value);
    return entries;
}

bool needsQuotes(std::string_view word) {
    return word.empty() || word.find_first_of(" \t") != std::string_view::npos;
}

}  // namespace

std::string WineGameLine(std::string_view program, const std::vector<std::string>& arguments) {
    std::string line;
    line += '"';
    line += program;
    line += '"';
    for (const std::string& word : arguments) {
        line += ' ';
        if (needsQuotes(word)) line += '"';
        line += word;
        if (needsQuotes(word)) line += '"';
    }
    return line;
}

std::optional<std::string> WineRefusesPrefix(const std::string& prefix) {
    struct stat st {};
    if (::stat(prefix.c_str(), &st) != 0 || st.st_uid == ::getuid()) return std::nullopt;
    return "wine: '" + prefix + "' is not owned by you";
}

Result<Spawned> StartUnderWine(const WineStart& start, Watch watch) {
    const auto wine = FindExecutableFile("wine");
    if (!wine.ok()) {
        Failure f = wine.failure();
        f.subject = start.program;
        if (f.cause == Cause::NotFound) f.cause = Cause::NoWine;
        return Result<Spawned>::failure(std::move(f));
    }
    // start.exe takes the program from the first word that is no option of its own, so no word
    // of the line can reach it as one; it gives the game its own window, shown maximised.
    Command command{wine.value(), {"wine", "start", "/max", "/d", start.directory}, ""};
    if (watch == Watch::End) command.argv.emplace_back("/wait");
    command.argv.push_back(start.program);
    command.argv.insert(command.argv.end(), start.arguments.begin(), start.arguments.end());
    const auto environment = environmentWith("WINEPREFIX", start.prefix);
    if (watch != Watch::None) return SpawnFollowed(command, environment, true);
    const auto pid = SpawnDetached(command, environment);
    if (!pid.ok()) return Result<Spawned>::failure(pid.failure());
    return Spawned{static_cast<pid_t>(pid.value()), UniqueFd()};
}

}  // namespace obrisk
