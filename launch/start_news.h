// What the launcher tells of the starts it followed, and whether it may end now.
#pragma once

#include <string>

#include "platform/start_watch.h"

namespace obrisk {

struct NewsReply {
    bool endLauncher = false;  // the start the launcher waited for has happened
    bool comeBack = false;     // the launcher's window went for a start that did not happen
    std::string message;       // what to tell; empty: nothing
};

NewsReply ReplyTo(const StartNews& news);

// Wine's last line of output, without its line end; empty where it wrote none.
std::string LastLine(std::string_view output);

}  // namespace obrisk
