// Whether the map catalogue's add goes through the store's checked write, on which two running
// copies adding at once rely: the condition their tests state.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/map_catalogue.h"
#include "settings/settings_store.h"

namespace obrisk::test {

inline bool MapCatalogueAddsThroughTheCheckedWrite() {
    class Spy final : public SettingsStore {
      public:
        bool checked = false;

      protected:
        std::string read(std::string_view, std::string_view, std::string_view,
                         std::string_view fallback) const override {
            return std::string(fallback);
        }
        Outcome write(std::string_view, std::string_view, std::string_view,
                      std::string_view) override {
            return success();
        }
        Outcome remove(std::string_view, std::string_view, std::string_view) override {
            return success();
        }
        Result<bool> writeIfFree(std::string_view, std::string_view, std::string_view,
                                 std::string_view) override {
            checked = true;
            return true;
        }
        Result<std::optional<std::size_t>> removeFirstHolding(std::string_view, std::string_view,
                                                              std::span<const std::string>,
                                                              std::string_view) override {
            return std::optional<std::size_t>(0);
        }
    } spy;
    MapManager manager(spy);
    manager.Form_Load();
    manager.AddMap(
        "m", [](std::string_view) {}, [](std::string_view) {});
    return spy.checked;
}

}  // namespace obrisk::test
