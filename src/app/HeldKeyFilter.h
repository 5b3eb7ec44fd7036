#pragma once

#include <QObject>

#include <map>

namespace zvit::app {

// Keeps a key held down from answering dialogs: a press of Enter, Return or
// Escape that repeats a press not yet released is dropped on its way to a
// dialog or message box. The system sends a held key's repeats on to
// whatever window comes up next, so one Enter held a moment too long (or
// pressed by a script that never lets it go) would close every message box
// of a transfer unread, its closing message included, and press "Створити"
// of the next options dialog, starting a transfer nobody asked for. Not
// every repeat is marked as one (X11 sends a release and a press at the same
// moment, which Qt does not see as a repeat once another window has come
// up), so a press at the very moment of the key's release counts as a
// repeat too, as does a press of a key not yet released that comes within
// a keyboard's repeat delay of the one before. A release can be missed
// (under X11 the release of the Enter that brought up a message box often
// never reaches the filter), so a key seen pressed long ago is a new press.
// Installed on the application.
class HeldKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<int, quint64> pressedAt_;   // the keys pressed and not yet released: the moment of their last press
    std::map<int, quint64> releasedAt_;  // the moment each key was last released
};

}  // namespace zvit::app
