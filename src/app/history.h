#pragma once
// Rate and delay histories for the graphs: one sample per status taken, at most
// HISTORY_LEN of them, oldest first.
#include <cstddef>
#include <span>
#include <vector>

namespace zelv {

inline constexpr std::size_t HISTORY_LEN = 120;

class HistoryRing {
public:
    void push(double sample) {
        if (samples_.size() == HISTORY_LEN) samples_.erase(samples_.begin());
        samples_.push_back(static_cast<float>(sample));
    }
    std::span<const float> samples() const { return samples_; }
    std::size_t size() const { return samples_.size(); }

private:
    std::vector<float> samples_;  // grows on demand; nothing reserved ahead
};

struct LinkHistory {
    HistoryRing down_history;
    HistoryRing rtt_history;
};

}  // namespace zelv
