#include "app/MnemonicKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <optional>
#include <string_view>

namespace zvit::app {
namespace {

// The Ukrainian layout's letters along the rows of the PC keyboard, each row
// from the scan code (set 1) of its first letter key.
struct KeyRow {
    quint32 firstScanCode;
    std::u16string_view letters;
};
constexpr KeyRow kUkrainianRows[] = {
    {0x10, u"ЙЦУКЕНГШЩЗХЇ"},  // Q … ]
    {0x1E, u"ФІВАПРОЛДЖЄ"},   // A … '
    {0x2B, u"Ґ"},             // backslash
    {0x2C, u"ЯЧСМИТЬБЮ"},     // Z … .
};

// The key's scan code of set 1. Windows hands it on as it is (the extended
// keys' flag above it); xkb, under X11 and Wayland, as its keycode, which is
// Linux's code of the key, the set's number for these keys, plus 8.
std::optional<quint32> PcScanCode(const QKeyEvent& key) {
    const quint32 native = key.nativeScanCode();
#ifdef Q_OS_WIN
    if (native != 0) return native;
#else
    constexpr quint32 kXkbKeycodeOffset = 8;
    if (native > kXkbKeycodeOffset) return native - kXkbKeycodeOffset;
#endif
    return std::nullopt;
}

bool IsMnemonicChord(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) == Qt::AltModifier;
}

// The letter of the Ukrainian layout on the key, whatever layout is active:
// found by the key's place on the keyboard, not by what the layout makes of
// it. None for a key that carries no Ukrainian letter, or an event that
// names no physical key.
std::optional<char16_t> UkrainianLetterOfKey(const QKeyEvent& key) {
    const std::optional<quint32> scanCode = PcScanCode(key);
    if (!scanCode) return std::nullopt;
    for (const KeyRow& row : kUkrainianRows) {
        if (*scanCode >= row.firstScanCode && *scanCode - row.firstScanCode < row.letters.size()) {
            return row.letters[*scanCode - row.firstScanCode];
        }
    }
    return std::nullopt;
}

}  // namespace

bool MnemonicKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches its window first, after the shortcuts of the key
    // as the layout names it found none, then the widgets: it counts once, there.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!IsMnemonicChord(*key)) return false;
    const std::optional<char16_t> letter = UkrainianLetterOfKey(*key);
    const bool typesALetter = !key->text().isEmpty() && key->text().front().isLetter();
    if (!letter && !typesALetter) return false;
    if (letter && key->key() != *letter) {
        // Sent to a widget, a key press is first tried as a shortcut; without
        // text it types nothing where no mnemonic takes it.
        QWidget* target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
        if (target != nullptr) {
            QKeyEvent mnemonic(QEvent::KeyPress, *letter, key->modifiers());
            QApplication::sendEvent(target, &mnemonic);
        }
    }
    return true;
}

}  // namespace zvit::app
