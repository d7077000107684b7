#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_reader.h"

namespace obrisk::test {

// The native reader, counting the files it opens for reads, and its looks.
class OpenCounting final : public FileReader {
  public:
    Result<std::vector<Entry>> list(const std::string& folder) override {
        return native_->list(folder);
    }
    Result<Entry> look(const std::string& path) override {
        ++looked;
        return native_->look(path);
    }
    Result<std::string> read(const std::string& file, std::uint64_t offset,
                             std::size_t length) override {
        ++opened;
        return native_->read(file, offset, length);
    }
    Outcome readEach(const std::string& file,
                     const std::function<void(const ReadAt&)>& reads) override {
        ++opened;
        return native_->readEach(file, reads);
    }
    Result<std::string> resolve(const std::string& path) override { return native_->resolve(path); }
    std::string join(std::string_view folder, std::string_view name) const override {
        return native_->join(folder, name);
    }
    int opened = 0, looked = 0;

  private:
    std::unique_ptr<FileReader> native_ = makeNativeFileReader();
};

}  // namespace obrisk::test
