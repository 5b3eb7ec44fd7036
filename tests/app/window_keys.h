#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace zvit::testing {

// Alt and a Cyrillic letter, as a Ukrainian keyboard sends them: QTest's
// keyClick knows only the keys of ASCII.
inline void AltLetter(QWidget* widget, char16_t letter) {
    const QChar upper = QChar(letter).toUpper();
    const QString text(QChar(letter).toLower());
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(upper.unicode()), text, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(upper.unicode()), text, Qt::AltModifier);
}

}  // namespace zvit::testing
