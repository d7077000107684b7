// The "Setups" window's procedures: the stored setups listed, loaded and deleted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_store.h"
#include "settings/setup_catalogue.h"
#include "windows/forms/form_host.h"

namespace obrisk::forms {

class SetupsProcedures {
  public:
    using Load = std::function<void(std::string_view optionsText)>;

    // `load` puts a setup's options into the main window.
    SetupsProcedures(SetupsHost& host, SettingsStore& store, Load load)
        : host_(host), setups_(store), load_(std::move(load)) {}

    // The window made and shown: its load, then the focus in the list.
    void open();
    // The list filled with the stored setups' names, none selected.
    void Form_Load();

    void raise(SetupsControl id, Event event);

    void cmdLoad_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

  private:
    void fill();
    std::optional<std::string> selectedName() const;

    SetupsHost& host_;
    SetupCatalogue setups_;
    Load load_;
    // As listed: the host's items are shown text, the names are what the store is asked for.
    std::vector<std::string> names_;
};

}  // namespace obrisk::forms
