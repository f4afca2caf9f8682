#pragma once
// A clock that moves only when the test moves it.
#include "core/clock.h"

namespace zelv::testing {

class FakeClock final : public Clock {
public:
    SteadyTime now() const override { return now_; }
    void advance(Millis step) { now_ += step; }
    void set(SteadyTime at) { now_ = at; }

private:
    SteadyTime now_ = SteadyTime{} + std::chrono::hours(1);
};

}  // namespace zelv::testing
