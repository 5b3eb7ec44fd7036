#pragma once

#include <string>

namespace zvit {

// The busy window as the long operations (the import, the transfer, the
// consolidation) see it: shown with one line of text while they run, closed
// when they are done. The windows implement it with the busy window; the
// command line and the tests with their own.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;

    // Shows the text beside the turning picture and returns at once; on a
    // window already shown it only brings the window to the front.
    virtual void Show(const std::string& text) = 0;
    virtual void Close() = 0;
};

// Shows the busy window for the life of an operation and closes it on every
// way out, errors included.
class BusyScope {
public:
    BusyScope(BusyIndicator& indicator, const std::string& text) : indicator_(indicator) { indicator_.Show(text); }
    ~BusyScope() { indicator_.Close(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyIndicator& indicator_;
};

}  // namespace zvit
