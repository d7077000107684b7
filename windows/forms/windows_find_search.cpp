// The Windows edition's search for the Find window.
#include "game/windows_search.h"
#include "windows/forms/find_search.h"

namespace obrisk::forms {
namespace {

class WindowsFindSearch final : public FindSearch {
  public:
    WindowsFindSearch(FileReader* files, RegistryValues& registry,
                      std::span<const std::string_view> fixedFolders)
        : files_(files), registry_(registry), fixedFolders_(fixedFolders) {}

    game::SearchResult run() override {
        if (!files_) return {};
        return game::FindWindowsInstallations(*files_, registry_, fixedFolders_);
    }
    WineChoice choiceFor(const game::Installation&) const override { return {}; }
    std::string home() const override { return {}; }

  private:
    FileReader* files_;
    RegistryValues& registry_;
    std::span<const std::string_view> fixedFolders_;
};

}  // namespace

std::unique_ptr<FindSearch> MakeWindowsFindSearch(FileReader* files, RegistryValues& registry,
                                                  std::span<const std::string_view> fixedFolders) {
    return std::make_unique<WindowsFindSearch>(files, registry, fixedFolders);
}

}  // namespace obrisk::forms
