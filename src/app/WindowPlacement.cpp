#include "app/WindowPlacement.h"

#include <QWidget>

namespace zvit {

void PlaceWindow(QWidget& window, const std::optional<WindowBounds>& bounds) {
    if (!bounds) {
        window.move(0, 0);
        return;
    }
    window.move(bounds->left, bounds->top);
    window.resize(bounds->width, bounds->height);
}

WindowBounds BoundsOf(const QWidget& window) { return {window.x(), window.y(), window.height(), window.width()}; }

}  // namespace zvit
