// Replacing a file so that a reader sees either the old content or the whole new one, with every
// step checked: a temporary file in the same folder, each write and the size checked, fsync,
// rename over the old file, fsync of the folder. The temporary file's name is fixed, unlike
// g_file_set_contents' random one, so that a kill leaves at most one file behind: two
// replacements of one file at once would write into the same temporary file, and callers must
// hold the settings lock around it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outcome.h"

namespace obrisk {

// The steps a test can make fail, in the order they run.
enum class ReplaceStep { Write, Sync, Rename, SyncFolder };

// Gives the errno a step fails with, or 0 to let it run; for tests of the failure paths.
using FaultInjector = std::function<int(ReplaceStep)>;

// What a replacement that got as far as the rename leaves: when the folder could not be synced,
// the new content is in place and read by everyone, but might not survive a power cut.
struct Replaced {
    std::optional<Failure> notYetSafe;
};

// The temporary file a replacement of `file` writes; a kill can leave this one behind.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

// Replaces `file` (or the file a symbolic link there points to) with `content`, keeping its mode.
// A failure before the rename leaves the old file as it was and no temporary file behind.
Result<Replaced> ReplaceFile(const std::filesystem::path& file, std::string_view content,
                             const FaultInjector& fault = {});

}  // namespace obrisk
