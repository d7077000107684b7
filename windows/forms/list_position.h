// A combo box's list position, as the classic control kept it: the item its text stands on
// follows the text (the first item equal to it, letter case and all) or the item picked, and
// the arrow keys go on from there. Both front ends follow these rules.
#pragma once

#include <optional>
#include <string_view>

namespace obrisk::forms {

// The item a text stands on: the first of the `count` items equal to it, letter case and all;
// -1 for none. `itemAt(i)` gives the text of item i.
template <class ItemAt>
int PositionOf(std::string_view text, int count, ItemAt&& itemAt) {
    for (int i = 0; i < count; ++i) {
        if (itemAt(i) == text) return i;
    }
    return -1;
}

// Where an arrow key takes the list from `position` (-1: the text stands on no item): one item
// down or up; up from none, and past either end, nowhere.
constexpr std::optional<int> ArrowTarget(int position, int count, bool down) {
    const int next = down ? position + 1 : position < 0 ? -1 : position - 1;
    if (next < 0 || next >= count || next == position) return std::nullopt;
    return next;
}

}  // namespace obrisk::forms
