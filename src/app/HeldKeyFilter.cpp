#include "app/HeldKeyFilter.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace zvit::app {
namespace {

bool AnswersDialogs(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

// Longer than the longest delay before a held key repeats (1 s on Windows,
// 660 ms by default on X11), and so than any pause between its repeats.
constexpr quint64 kLongestRepeatDelayMs = 1100;

}  // namespace

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationDeactivate) {
        held_.clear();  // the releases go to another program now
        return false;
    }
    // A key event reaches its window first, then the widgets: it counts once, there.
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!AnswersDialogs(key->key())) return false;
    if (type == QEvent::KeyRelease) {
        held_.erase(key->key());
        releasedAt_[key->key()] = key->timestamp();
        return false;
    }
    const auto released = releasedAt_.find(key->key());
    const bool pressedAsReleased = released != releasedAt_.end() && released->second == key->timestamp();
    const bool stillHeld = !held_.insert(key->key()).second;
    const auto [lastPress, pressedFirst] = pressedAt_.try_emplace(key->key(), key->timestamp());
    const bool soonAfterLastPress = !pressedFirst && key->timestamp() - lastPress->second <= kLongestRepeatDelayMs;
    lastPress->second = key->timestamp();
    const bool markedAsRepeat = stillHeld || pressedAsReleased || key->isAutoRepeat();
    return markedAsRepeat && soonAfterLastPress &&
           qobject_cast<const QDialog*>(QApplication::activeWindow()) != nullptr;
}

}  // namespace zvit::app
