// The "Find Quake II" window's procedures: the search run as it opens, its findings listed, and
// the one picked handed to the main window.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "game/installation.h"
#include "platform/wine_choice.h"
#include "windows/forms/find_search.h"
#include "windows/forms/form_host.h"

namespace obrisk::forms {

class FindProcedures {
  public:
    using Use = std::function<void(std::string_view directory, const WineChoice& wine)>;

    // `use` puts an installation's folder, and the Wine it runs with, into the main window.
    FindProcedures(FindHost& host, FindSearch& search, Use use)
        : host_(host), search_(search), use_(std::move(use)) {}

    // The window made and shown: its load, then the focus in the list.
    void open();
    // The search run and its findings listed, the first selected; or the places looked in.
    void Form_Load();

    void raise(FindControl id, Event event);

    void cmdUse_Click();
    void cmdClose_Click();

    const game::SearchResult& found() const { return result_; }

  private:
    FindHost& host_;
    FindSearch& search_;
    Use use_;
    game::SearchResult result_;
};

}  // namespace obrisk::forms
