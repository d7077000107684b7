// A large settings file read for its small groups: its bytes are taken as they are read, and a
// group with a block of more than a megabyte (another program's, as a rule) is left out, so that
// the launcher holds neither that group nor a copy of the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"

namespace obrisk::ini {

class Excerpt {
  public:
    // Beyond the launcher's own groups: its 999 setups with the longest names and every option
    // take some 700 KB.
    static constexpr std::size_t kLargeBlock = 1024 * 1024;

    explicit Excerpt(std::size_t largeBlock = kLargeBlock) : largeBlock_(largeBlock) {}

    // The next bytes of the file.
    void add(std::string_view bytes);
    // The document of the file's groups but those left out, once all its bytes are added.
    Document finish() &&;

  private:
    // Takes the whole lines of pending_ (at the end of the file, all of it).
    void take(bool atEnd);
    void keep(std::string_view bytes);

    std::size_t largeBlock_;
    std::string pending_;      // from the end of the last line taken, the bytes not yet taken
    std::size_t waitFor_ = 0;  // the size pending_ grows to before it is looked at again
    bool started_ = false;     // past a byte-order mark
    std::string kept_;
    std::size_t blockStart_ = 0;  // where the current block begins in kept_
    bool leavingOut_ = false;     // the current block is left out
    std::string group_;           // the current block's
    std::vector<std::string> leftOut_;
};

}  // namespace obrisk::ini
