#include "platform/wine_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix_spawn_detached.h"

extern char** environ;

namespace obrisk {
namespace {

bool needsQuotes(std::string_view word) {
    return word.empty() || word.find_first_of(" \t") != std::string_view::npos;
}

}  // namespace

std::vector<std::string> EnvironmentWith(std::string_view name, const std::string& value) {
    std::vector<std::string> entries;
    const std::string prefix = std::string(name) + "=";
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*e);
    }
    entries.push_back(prefix + value);
    return entries;
}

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

Result<std::string> ChosenWine(const std::string& wine, std::string_view program) {
    struct stat st {};
    int error = 0;
    if (::stat(wine.c_str(), &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    } else if (::access(wine.c_str(), X_OK) != 0) {
        error = errno;
    }
    if (error == 0) return wine;
    Failure f{std::string(program), std::strerror(error), Cause::NoWine};
    f.wineProgram = wine;
    f.chosenWine = true;
    return Result<std::string>::failure(std::move(f));
}

Result<Spawned> StartUnderWine(const WineStart& start, Watch watch) {
    if (!start.wine.empty()) {
        if (const auto chosen = ChosenWine(start.wine, start.program); !chosen.ok()) {
            return Result<Spawned>::failure(chosen.failure());
        }
    }
    const auto wine =
        start.wine.empty() ? FindExecutableFile("wine") : Result<std::string>(start.wine);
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
    const auto environment = EnvironmentWith("WINEPREFIX", start.prefix);
    if (watch != Watch::None) return SpawnFollowed(command, environment, true);
    const auto pid = SpawnDetached(command, environment);
    if (!pid.ok()) return Result<Spawned>::failure(pid.failure());
    return Spawned{static_cast<pid_t>(pid.value()), UniqueFd()};
}

}  // namespace obrisk
