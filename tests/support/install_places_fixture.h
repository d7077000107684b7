// Readers for the tests of Steam's and Wine's files: one whose every read is refused, as a file
// the user may not read is.
#pragma once

#include <memory>
#include <string>

#include "platform/file_reader.h"

namespace obrisk::test {

class RefusingReader final : public FileReader {
  public:
    Result<std::vector<Entry>> list(const std::string& folder) override {
        return native_->list(folder);
    }
    Result<Entry> look(const std::string& path) override { return native_->look(path); }
    Result<std::string> read(const std::string& file, std::uint64_t, std::size_t) override {
        return Result<std::string>::failure(file, "Permission denied");
    }
    Result<std::string> resolve(const std::string& path) override { return native_->resolve(path); }
    std::string join(std::string_view folder, std::string_view name) const override {
        return native_->join(folder, name);
    }

  private:
    std::unique_ptr<FileReader> native_ = makeNativeFileReader();
};

}  // namespace obrisk::test
