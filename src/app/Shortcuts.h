#pragma once

#include <QKeySequence>
#include <QString>

namespace zvit::app {

// A button's hint with its keys, as Windows names them: "Оновити список декларацій (F5)".
QString WithShortcut(const QString& hint, const QKeySequence& keys);

}  // namespace zvit::app
