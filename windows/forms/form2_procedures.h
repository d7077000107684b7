// The map manager's load and event procedures, written once for every front end.
#pragma once

#include <string_view>

#include "settings/map_catalogue.h"
#include "settings/settings_store.h"
#include "windows/forms/form_host.h"

namespace obrisk::forms {

class Form2Procedures {
  public:
    Form2Procedures(Form2Host& host, SettingsStore& store,
                    MapManager::AppendToMapList appendToMapList)
        : host_(host), manager_(store), appendToMapList_(std::move(appendToMapList)) {}

    // The window made and shown: its load, then the focus in the new map name box.
    void open();
    // The map manager load: a new slot copy and slot counter. Add runs it again.
    void Form_Load();

    void raise(Form2Control id, Event event);

    void cmdAddMap_Click();
    void Command1_Click();

    const MapManager& manager() const { return manager_; }

  private:
    void tell(std::string_view text);

    Form2Host& host_;
    MapManager manager_;
    MapManager::AppendToMapList appendToMapList_;
};

}  // namespace obrisk::forms
