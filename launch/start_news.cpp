#include "launch/start_news.h"

#include <chrono>

#include "launch/quoted.h"

namespace obrisk {
namespace {

std::string wineFailure(const StartNews& n) {
    std::string line = LastLine(n.output);
    if (line.empty()) line = "wine ended with exit code " + std::to_string(n.exitCode.value_or(-1));
    std::string message = "Wine could not start " + Quoted(n.program) + ": " + line;
    if (n.programThere) message += " (the file is there: Wine cannot run it)";
    return message;
}

// Start's own failure, told by the line it writes, as opposed to an exit code the game passed on.
bool startFailed(const StartNews& n) {
    return n.throughWine && n.exitCode.value_or(0) != 0 &&
           n.output.find("ShellExecuteEx failed") != std::string::npos;
}

std::string ranFor(const StartNews& n) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(n.ran).count();
    return "The game ended after " + std::to_string(seconds) +
           (seconds == 1 ? " second" : " seconds");
}

}  // namespace

std::string LastLine(std::string_view output) {
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.remove_suffix(1);
    }
    const std::size_t from = output.find_last_of("\r\n");
    std::string line(output.substr(from == std::string_view::npos ? 0 : from + 1));
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    return line;
}

NewsReply ReplyTo(const StartNews& n) {
    NewsReply reply;
    switch (n.kind) {
        case StartNews::Kind::NoAnswer:
            reply.endLauncher = true;  // as it would have without waiting
            return reply;
        case StartNews::Kind::Answered:
            if (n.exitCode == 0) {
                reply.endLauncher = true;
            } else {
                reply.comeBack = true;
                reply.message = wineFailure(n);
            }
            return reply;
        case StartNews::Kind::Ended:
            break;
    }
    if (startFailed(n)) {
        reply.message = wineFailure(n);
    } else if (n.signal) {
        reply.message = ranFor(n) + ", stopped by signal " + std::to_string(*n.signal) + ".";
    } else if (n.exitCode.value_or(0) != 0) {
        reply.message = ranFor(n) + " with exit code " + std::to_string(*n.exitCode) + ".";
        if (n.throughWine)
            reply.message += " Wine passes on only the low byte of the game's exit code.";
    }
    return reply;
}

}  // namespace obrisk
