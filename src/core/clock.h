#pragma once
// Time as a parameter: the programs use the steady clock, tests hand in a fake one.
#include <chrono>

namespace zelv {

using SteadyTime = std::chrono::steady_clock::time_point;
using Millis = std::chrono::milliseconds;

class Clock {
public:
    virtual ~Clock() = default;
    virtual SteadyTime now() const = 0;
};

class SteadyClock final : public Clock {
public:
    SteadyTime now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace zelv
