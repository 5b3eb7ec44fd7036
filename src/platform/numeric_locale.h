#pragma once

#include <memory>

namespace zvit::platform {

// While it lives, the C library writes and reads numbers on this thread as
// the C locale does ("0.95"), whatever locale the process runs under: for a
// library that formats numbers with printf, in a program whose locale is
// the user's (a Qt application sets it at start).
class ClassicNumbersOnThisThread {
public:
    ClassicNumbersOnThisThread();
    ~ClassicNumbersOnThisThread();
    ClassicNumbersOnThisThread(const ClassicNumbersOnThisThread&) = delete;
    ClassicNumbersOnThisThread& operator=(const ClassicNumbersOnThisThread&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace zvit::platform
