#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zvit {
namespace {

// The rectangle moved, and made smaller where it must be, to lie within the free area.
QRect FittedInto(const QRect& rect, const QRect& free) {
    QRect fitted(rect.topLeft(), rect.size().boundedTo(free.size()));
    fitted.moveLeft(std::clamp(fitted.left(), free.left(), free.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), free.top(), free.bottom() + 1 - fitted.height()));
    return fitted;
}

// Room for a frame whose size is not known yet: a title bar and thin borders.
constexpr QMargins kUsualFrame(8, 32, 8, 8);

}  // namespace

QMargins ExpectedFrame(QWidget& window) {
    window.winId();  // the platform's window, whose frame Windows knows from now on
    const QWindow* handle = window.windowHandle();
    const QMargins known = handle != nullptr ? handle->frameMargins() : QMargins();
    return known.isNull() ? kUsualFrame : known;
}

void PlaceWindow(QWidget& window, const std::optional<WindowBounds>& bounds) {
    if (!bounds) {
        // A dialog left unmoved is centred over its window as it shows.
        if (window.parentWidget() != nullptr) return;
        // The frame in the corner, its title bar on the screen where the frame is not known yet.
        const QMargins frame = ExpectedFrame(window);
        const QPoint corner = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
        window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
        return;
    }
    // Fitted to the screen it opens on, frame and title bar included:
    // another scale or a smaller screen must not put it out of reach.
    const QRect saved(bounds->left, bounds->top, bounds->width, bounds->height);
    const QScreen* screen = QGuiApplication::screenAt(saved.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QMargins frame = ExpectedFrame(window);
    window.setGeometry(FittedInto(saved.marginsAdded(frame), screen->availableGeometry()).marginsRemoved(frame));
    if (bounds->maximized) {
        // The system returns a maximised window to the place its own window had before: the place saved.
        window.windowHandle()->setGeometry(window.geometry());
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    }
}

WindowBounds BoundsOf(const QWidget& window) {
    const bool maximized = window.windowState().testFlag(Qt::WindowMaximized);
    // Maximised or minimised, the place it would come back to.
    const bool normal = !(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    const QRect client = normal ? window.geometry() : window.normalGeometry();
    return {client.x(), client.y(), client.height(), client.width(), maximized};
}

void PlaceOver(QWidget& window, const QWidget& over) {
    const QScreen* screen = over.screen() != nullptr ? over.screen() : QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    // The new window has no frame yet: it gets one like the other's.
    const QRect client = over.geometry();
    const QRect outer = over.frameGeometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                         outer.bottom() - client.bottom());
    QRect centred(QPoint(), window.size().grownBy(frame));
    centred.moveCenter(outer.center());
    window.setGeometry(FittedInto(centred, free).marginsRemoved(frame));
}

}  // namespace zvit
