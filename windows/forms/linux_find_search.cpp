// The Linux edition's search for the Find window; a file of its own, so that the Windows program
// links none of the Linux launchers' readers.
#include "game/environment_places.h"
#include "game/linux_search.h"
#include "settings/wine_settings.h"
#include "windows/forms/find_search.h"

namespace obrisk::forms {
namespace {

class LinuxFindSearch final : public FindSearch {
  public:
    LinuxFindSearch(FileReader* files, const UserEnvironment& environment,
                    const SettingsStore& store)
        : files_(files), environment_(environment), store_(store) {}

    game::SearchResult run() override {
        // Read now, so that a prefix kept by an earlier Use and the session as it is now count.
        places_ = game::PlacesFromEnvironment(environment_, ReadWineChoice(store_));
        if (!files_) return {};
        return game::FindLinuxInstallations(*files_, places_);
    }

    WineChoice choiceFor(const game::Installation& found) const override {
        WineChoice choice{found.prefix, found.wine};
        if (same(found.prefix, places_.home + "/.wine")) choice.prefix.clear();
        if (!found.wine.empty()) {
            const std::optional<std::string> onPath = environment_.programOnPath("wine");
            if (onPath && same(found.wine, *onPath)) choice.program.clear();
        }
        return choice;
    }

    std::string home() const override { return places_.home; }

  private:
    // The same file or folder, by its links followed where it can be.
    bool same(const std::string& a, const std::string& b) const {
        if (a == b) return true;
        if (!files_ || a.empty() || b.empty()) return false;
        const Result<std::string> ra = files_->resolve(a);
        const Result<std::string> rb = files_->resolve(b);
        return ra.ok() && rb.ok() && ra.value() == rb.value();
    }

    FileReader* files_;
    const UserEnvironment& environment_;
    const SettingsStore& store_;
    game::SearchPlaces places_;
};

}  // namespace

std::unique_ptr<FindSearch> MakeLinuxFindSearch(FileReader* files,
                                                const UserEnvironment& environment,
                                                const SettingsStore& store) {
    return std::make_unique<LinuxFindSearch>(files, environment, store);
}

}  // namespace obrisk::forms
