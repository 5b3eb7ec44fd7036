#pragma once

#include "core/window_settings.h"

#include <QMargins>

#include <optional>

class QWidget;

namespace zvit {

// A window's bounds are those of its client area, inside the frame: what
// Qt places exactly on every system before and after the window is shown,
// whatever frame the window manager draws, so that a window comes back
// where it was left.

// The frame the platform will draw around the window: known before it is
// shown on Windows; elsewhere only once the window manager has framed it, so
// the room of a usual title bar and borders until then.
QMargins ExpectedFrame(QWidget& window);

// Puts a window where its saved bounds say. When there are none, at the size
// it has: a dialog centred over its parent window when it shows, a window of
// its own with its frame in the corner of the screen.
void PlaceWindow(QWidget& window, const std::optional<WindowBounds>& bounds);

// The window's bounds as its settings section keeps them.
WindowBounds BoundsOf(const QWidget& window);

// Centres a window over another, shown one, within the screen's free area,
// smaller where it would not fit.
void PlaceOver(QWidget& window, const QWidget& over);

}  // namespace zvit
