// What screen readers are told about the launcher's own controls, beyond Qt's defaults.
#pragma once

namespace obrisk {

// Qt on Unix names an editable combo box by its text, so that six option boxes would read as
// "base1", "0", "1"... Ours are named by their accessible names and keep the text as their
// value; the map manager, a plain widget, is told as the frame it is.
void installAccessibleInterfaces();

}  // namespace obrisk
