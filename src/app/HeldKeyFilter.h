#pragma once

#include <QObject>

#include <map>
#include <set>

namespace zvit::app {

// Keeps a key held down from answering dialogs: a press of Enter, Return or
// Escape that repeats a press not yet released is dropped on its way to a
// dialog or message box. The system sends a held key's repeats on to
// whatever window comes up next, so one Enter held a moment too long (or
// pressed by a script that never lets it go) would close every message box
// of a transfer unread, its closing message included, and press "Створити"
// of the next options dialog, starting a transfer nobody asked for.
//
// A repeat is told by its mark, by a press at the very moment of the key's
// release (X11 sends a repeat as both, which Qt does not see as a repeat once
// another window has come up), or by a press of a key not yet released; and
// only within a keyboard's repeat delay of the key's last press, for a
// release can be missed. Under X11 the release of the Enter that brought up
// a message box often never reaches the filter; under Wine the release of
// the key that closed a window never reaches the program, and Qt on Windows,
// which marks a press as a repeat while it has seen no release of the key,
// marks the next press of that key, seconds later, as a repeat (and sends a
// release at its moment first). Such a press is a new one.
// Installed on the application.
class HeldKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::set<int> held_;                 // the keys pressed and not yet released
    std::map<int, quint64> pressedAt_;   // the moment of each key's last press
    std::map<int, quint64> releasedAt_;  // the moment of each key's last release
};

}  // namespace zvit::app
