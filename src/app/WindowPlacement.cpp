#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zvit {

void PlaceWindow(QWidget& window, const std::optional<WindowBounds>& bounds) {
    if (!bounds) {
        window.move(0, 0);
        return;
    }
    window.setGeometry(bounds->left, bounds->top, bounds->width, bounds->height);
}

WindowBounds BoundsOf(const QWidget& window) {
    const QRect client = window.geometry();
    return {client.x(), client.y(), client.height(), client.width()};
}

void PlaceOver(QWidget& window, const QWidget& over) {
    const QScreen* screen = over.screen() != nullptr ? over.screen() : QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    // The new window has no frame yet: it gets one like the other's.
    const QRect client = over.geometry();
    const QRect outer = over.frameGeometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                         outer.bottom() - client.bottom());
    const QSize size = window.size().boundedTo(free.size().shrunkBy(frame));
    QRect placed(QPoint(), size.grownBy(frame));
    placed.moveCenter(outer.center());
    placed.moveLeft(std::clamp(placed.left(), free.left(), free.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), free.top(), free.bottom() + 1 - placed.height()));
    window.setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), size));
}

}  // namespace zvit
