#pragma once

#include "app/MnemonicKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSpontaneKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace zvit::testing {

// The two keyboard layouts an accountant switches between.
enum class Layout { Ukrainian, Latin };

// A letter key of the Ukrainian layout: its letter, what the US layout types
// on it, and its place on the keyboard as X11 names it (the xkb keycode).
struct LetterKey {
    char16_t ukrainian;
    char latin;
    quint32 keycode;
};
inline constexpr LetterKey kLetterKeys[] = {
    {u'Й', 'q', 24}, {u'Ц', 'w', 25}, {u'У', 'e', 26}, {u'К', 'r', 27}, {u'Е', 't', 28},  {u'Н', 'y', 29},
    {u'Г', 'u', 30}, {u'Ш', 'i', 31}, {u'Щ', 'o', 32}, {u'З', 'p', 33}, {u'Х', '[', 34},  {u'Ї', ']', 35},
    {u'Ф', 'a', 38}, {u'І', 's', 39}, {u'В', 'd', 40}, {u'А', 'f', 41}, {u'П', 'g', 42},  {u'Р', 'h', 43},
    {u'О', 'j', 44}, {u'Л', 'k', 45}, {u'Д', 'l', 46}, {u'Ж', ';', 47}, {u'Є', '\'', 48}, {u'Ґ', '\\', 51},
    {u'Я', 'z', 52}, {u'Ч', 'x', 53}, {u'С', 'c', 54}, {u'М', 'v', 55}, {u'И', 'b', 56},  {u'Т', 'n', 57},
    {u'Ь', 'm', 58}, {u'Б', ',', 59}, {u'Ю', '.', 60},
};

// The key of a Ukrainian letter pressed and let go under a layout, with the
// modifiers held, as the window system hands it to the program: the key
// as the layout names it (Alt and the key of К is Alt+R under a Latin
// layout), tried as a shortcut first, then given to the window, with the
// key's place on the keyboard.
inline void LetterKeyClick(QWidget* widget, char16_t letter, Layout layout, Qt::KeyboardModifiers modifiers) {
    const auto* key = std::find_if(std::begin(kLetterKeys), std::end(kLetterKeys),
                                   [letter](const LetterKey& k) { return k.ukrainian == letter; });
    if (key == std::end(kLetterKeys)) throw std::logic_error("not an upper-case letter of the Ukrainian layout");
    const QChar typed = layout == Layout::Ukrainian ? QChar(letter).toLower() : QChar(key->latin);
    const int code = typed.toUpper().unicode();
    QWindow* window = widget->window()->windowHandle();
    const QString text(typed);
    if (!qt_sendShortcutOverrideEvent(window, 0, code, modifiers, text)) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, key->keycode, 0, 0, text);
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::instance()->notify(window, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, key->keycode, 0, 0, text);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::instance()->notify(window, &release);
}

// Alt and a Ukrainian letter's key, under the Ukrainian layout or a Latin one.
inline void AltLetter(QWidget* widget, char16_t letter, Layout layout = Layout::Ukrainian) {
    LetterKeyClick(widget, letter, layout, Qt::AltModifier);
}

// Alt and a letter's key taken as the program takes them: ZvitApplication
// installs the same filter.
inline void InstallMnemonicKeyFilter() {
    QApplication::instance()->installEventFilter(new app::MnemonicKeyFilter(QApplication::instance()));
}

// The rows of a test run under each layout, in a column "layout".
inline void AddLayoutRows() {
    QTest::addColumn<Layout>("layout");
    QTest::newRow("Ukrainian layout") << Layout::Ukrainian;
    QTest::newRow("Latin layout") << Layout::Latin;
}

}  // namespace zvit::testing

Q_DECLARE_METATYPE(zvit::testing::Layout)
