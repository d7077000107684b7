// The buttons of a modal window with a list: in one row a margin under the list, Close at the
// row's right end, flush with the list.
#pragma once

#include "windows/forms/form_description.h"

namespace obrisk::forms {

inline constexpr int kDialogMargin = 120;  // twips
inline constexpr int kButtonWidth = 1092;
inline constexpr int kButtonHeight = 372;

// The top of the row of buttons under `list`.
constexpr int buttonRowTop(const TwipsRect& list) {
    return list.top + list.height + kDialogMargin;
}

// A button of the row, from `left`, as wide as `width`.
constexpr TwipsRect rowButtonAt(const TwipsRect& list, int left, int width = kButtonWidth) {
    return {left, buttonRowTop(list), width, kButtonHeight};
}

// The Close button, which Escape clicks too, at the row's right end.
template <class Id>
constexpr ControlDescription<Id> closeButtonUnder(Id id, const TwipsRect& list, int tabIndex) {
    return {.id = id,
            .kind = ControlKind::PushButton,
            .name = "cmdClose",
            .caption = "Close",
            .at = rowButtonAt(list, list.left + list.width - kButtonWidth),
            .tabIndex = tabIndex,
            .events = Click,
            .cancelButton = true};
}

}  // namespace obrisk::forms
