// The "Save Setup As" window's procedures: the main window's options stored under a name.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings_store.h"
#include "settings/setup_catalogue.h"
#include "windows/forms/form_host.h"

namespace obrisk::forms {

class SaveSetupProcedures {
  public:
    // `optionsText`: the main window's options as it stood when this window was opened.
    SaveSetupProcedures(SaveSetupHost& host, SettingsStore& store, std::string optionsText)
        : host_(host), setups_(store), optionsText_(std::move(optionsText)) {}

    // The window made and shown: the focus in the name box.
    void open();

    void raise(SaveSetupControl id, Event event);

    void cmdOK_Click();
    void cmdCancel_Click();

  private:
    // The window stays, for the name to be typed again.
    void stay(std::string_view message);

    SaveSetupHost& host_;
    SetupCatalogue setups_;
    std::string optionsText_;
};

}  // namespace obrisk::forms
