// The items of a combo box's list: their texts, the one a text names, the list's width.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace obrisk::win32 {

// Items the open list shows before it scrolls.
inline constexpr int kDroppedItems = 8;

std::wstring itemText(HWND combo, LRESULT index);
// The first item equal to `text`, letter case and all; -1 for none.
int itemOf(HWND combo, const std::wstring& text);
// Widens the list to its widest item in `font`, of those from `from` on and `widest`, the
// widest of those before; returns the widest item's width.
int fitDroppedWidth(HWND combo, HFONT font, int dpi, LRESULT from, int widest);
// Gives the text field the whole width between the box's frame and its arrow; again after
// every change of size or font, after which the system lays the field out afresh.
void widenTextField(HWND combo);
// Lets a list box scroll sideways as far as its widest item in `font` reaches.
void fitListExtent(HWND list, HFONT font, int dpi);

}  // namespace obrisk::win32
