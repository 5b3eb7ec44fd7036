#pragma once

#include "core/clock.h"

#include <functional>

namespace zvit::testing {

// Time that moves only when the code under test sleeps.
class FakeClock : public Clock {
public:
    TimePoint now{};
    Duration slept{0};
    int sleeps = 0;
    std::function<void()> onSleep;  // lets a test change the world between attempts

    void Sleep(Duration duration) override {
        now += duration;
        slept += duration;
        ++sleeps;
        if (onSleep) onSleep();
    }
    TimePoint Now() override { return now; }
};

}  // namespace zvit::testing
