// A window's description with its ids as plain numbers, so that one native window class can
// build either form.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "windows/forms/form_description.h"

namespace obrisk::win32 {

struct ControlRow {
    int id = 0;
    forms::ControlKind kind = forms::ControlKind::Label;
    std::string_view caption;
    std::span<const std::string_view> items;
    forms::TwipsRect at;
    int tabIndex = -1;
    std::optional<int> within;
    forms::Events events = 0;
    CheckValue check = kUnchecked;
    bool visible = true;
    std::optional<forms::Rgb> textColour;
    forms::Cursor cursor = forms::Cursor::Default;
    std::string_view accessibleName;
};

struct FormRows {
    std::string_view caption;
    int clientWidth = 0, clientHeight = 0;
    forms::Border border = forms::Border::Sizable;
    int initialFocus = 0;
    std::vector<ControlRow> controls;  // by id
};

template <class Id>
FormRows rowsOf(const forms::FormSpec<Id>& form) {
    FormRows rows{form.caption,
                  form.clientWidth,
                  form.clientHeight,
                  form.border,
                  static_cast<int>(form.initialFocus),
                  {}};
    for (const auto& c : form.controls) {
        ControlRow r;
        r.id = static_cast<int>(c.id);
        r.kind = c.kind;
        r.caption = c.caption;
        r.items = c.items;
        r.at = c.at;
        r.tabIndex = c.tabIndex;
        if (c.within) r.within = static_cast<int>(*c.within);
        r.events = c.events;
        r.check = c.check;
        r.visible = c.visible;
        r.textColour = c.textColour;
        r.cursor = c.cursor;
        r.accessibleName = c.accessibleName;
        rows.controls.push_back(r);
    }
    return rows;
}

}  // namespace obrisk::win32
