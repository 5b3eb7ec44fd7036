/*
 * Joins hint and native key text in one pass, so "%2" in a hint stays literal.
 */
#include "app/Shortcuts.h"

namespace zvit::app {

QString WithShortcut(const QString& hint, const QKeySequence& keys) {
    return QString("%1 (%2)").arg(hint, keys.toString(QKeySequence::NativeText));
}

}  // namespace zvit::app
