#include "core/clock.h"

#include <thread>

namespace zvit {
namespace {

class RealClock : public Clock {
public:
    void Sleep(Duration duration) override { std::this_thread::sleep_for(duration); }
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
};

}  // namespace

Clock& SystemClock() {
    static RealClock clock;
    return clock;
}

}  // namespace zvit
