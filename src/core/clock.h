#pragma once

#include <chrono>

namespace zvit {

// Sleeping and the time of the waits, behind a seam so that tests never wait for real.
class Clock {
public:
    using Duration = std::chrono::milliseconds;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual void Sleep(Duration duration) = 0;
    virtual TimePoint Now() = 0;
};

// The real clock.
Clock& SystemClock();

}  // namespace zvit
