#pragma once

#include <QObject>

#include <stdexcept>
#include <string>

namespace zvit::testing {

// The window's control of that type and object name, as a test reaches it:
// through its name, as a screenshot script would. A name the window lacks
// fails the test.
template <typename Control>
Control& ChildOf(const QObject& window, const char* name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr) throw std::logic_error(std::string("no control named ") + name);
    return *control;
}

}  // namespace zvit::testing
