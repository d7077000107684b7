// A stand-in for quake2.exe that writes down how it was started: its directory, arguments,
// ignored and blocked signals and open descriptors, to the file named in OBRISK_FAKE_GAME_RECORD;
// it ends with the code in OBRISK_FAKE_GAME_EXIT, 0 without it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    // Before anything of our own is opened.
    std::string fds;
    for (int fd = 0; fd < 1024; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) fds += (fds.empty() ? "" : " ") + std::to_string(fd);
    }
    const char* record = std::getenv("OBRISK_FAKE_GAME_RECORD");
    if (!record) return 2;
    const std::string part = std::string(record) + ".part";
    {
        std::ofstream out(part);
        char cwd[4096];
        out << "cwd=" << (::getcwd(cwd, sizeof cwd) ? cwd : "?") << '\n';
        for (int i = 0; i < argc; ++i) out << "arg=" << argv[i] << '\n';
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("SigIgn:", 0) == 0) out << "ignored=" << line.substr(8) << '\n';
            if (line.rfind("SigBlk:", 0) == 0) out << "blocked=" << line.substr(8) << '\n';
        }
        out << "fds=" << fds << '\n';
        char target[4096];
        const ssize_t n = ::readlink("/proc/self/fd/1", target, sizeof target - 1);
        out << "output=" << std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0) << '\n';
        out << "session=" << (::getsid(0) == ::getpid() ? "own" : "shared") << '\n';
    }
    if (std::rename(part.c_str(), record) != 0) return 1;
    // A game that fails, for the launcher that follows it.
    const char* code = std::getenv("OBRISK_FAKE_GAME_EXIT");
    return code ? std::atoi(code) : 0;
}
