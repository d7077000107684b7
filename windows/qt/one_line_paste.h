// A one-line field that keeps of a pasted line break what the system's own one-line control
// keeps: the pasted text up to it (the rule is the forms' CutAtPastedLineBreak).
#pragma once

#include <functional>

class QLineEdit;

namespace obrisk {

// `kept` runs after a paste was cut, with the field holding what it kept.
void KeepPastesToOneLine(QLineEdit* field, std::function<void()> kept = {});

}  // namespace obrisk
