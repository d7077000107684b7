// Work the first picture of a window does not need, held until that picture is on the screen.
#pragma once

#include <functional>

class QWidget;

namespace obrisk {

// Runs `then` from the event loop once `window` (shown) has painted and flushed its first
// exposure; at once from the event loop when it has no native window.
void AfterFirstPaint(QWidget& window, std::function<void()> then);

}  // namespace obrisk
