// The "Save Setup As" window's procedures: the main window's options stored under a name.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings_store.h"
#include "settings/setup_catalogue.h"
#include "windows/forms/form_host.h"

namespace obrisk::forms {

class Form3Procedures {
  public:
    // `optionsText`: the main window's options as it stood when this window was opened.
    Form3Procedures(Form3Host& host, SettingsStore& store, std::string optionsText)
        : host_(host), setups_(store), optionsText_(std::move(optionsText)) {}

    // The window made and shown: the focus in the name box.
    void open();

    void raise(Form3Control id, Event event);

    void cmdOK_Click();
    void cmdCancel_Click();

  private:
    // The window stays, for the name to be typed again.
    void stay(std::string_view message);

    Form3Host& host_;
    SetupCatalogue setups_;
    std::string optionsText_;
};

}  // namespace obrisk::forms
