#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/user_environment.h"

namespace obrisk {
namespace {

class PosixUserEnvironment final : public UserEnvironment {
  public:
    std::optional<std::string> variable(std::string_view name) const override {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    }

    std::string home() const override {
        if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
            return pw->pw_dir;
        }
        return {};
    }

    std::optional<std::string> programOnPath(std::string_view name) const override {
        const char* path = std::getenv("PATH");
        const std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
        for (std::size_t start = 0; start <= folders.size();) {
            std::size_t end = folders.find(':', start);
            if (end == std::string_view::npos) end = folders.size();
            // An empty entry is the current folder, as the shell's search takes it.
            const std::string_view folder = folders.substr(start, end - start);
            std::string file(folder.empty() ? std::string_view(".") : folder);
            file += '/';
            file += name;
            struct stat st {};
            if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                ::access(file.c_str(), X_OK) == 0) {
                return file;
            }
            start = end + 1;
        }
        return std::nullopt;
    }
};

}  // namespace

std::unique_ptr<UserEnvironment> makeNativeUserEnvironment() {
    return std::make_unique<PosixUserEnvironment>();
}

}  // namespace obrisk
