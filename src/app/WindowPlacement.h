#pragma once

#include "core/window_settings.h"

#include <optional>

class QWidget;

namespace zvit {

// Puts a window where its saved bounds say, or in the corner of the screen
// at the size it has when there are none.
void PlaceWindow(QWidget& window, const std::optional<WindowBounds>& bounds);

// The window's bounds as its settings section keeps them.
WindowBounds BoundsOf(const QWidget& window);

}  // namespace zvit
