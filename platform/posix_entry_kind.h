// What a POSIX file mode says an entry is, the one reading for the file reader and the program
// lookup alike.
#pragma once

#include <sys/types.h>

#include "platform/file_reader.h"

namespace obrisk {

EntryKind EntryKindOfMode(mode_t mode);

}  // namespace obrisk
