#pragma once
// Where every worker leaves its results, behind one mutex. The lock is held only to copy
// or move data in or out: never during I/O, never together with another lock.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "backend/records.h"
#include "backend/service_event.h"

namespace zelv {

enum class ServiceReach : std::uint8_t { looking = 0, ready = 1, needs_setup = 2, no_access = 3 };

class SharedState {
public:
    std::optional<Status> take_status() {
        std::lock_guard lock(mutex_);
        return std::exchange(status_, std::nullopt);
    }
    ServiceReach service_state() const {
        std::lock_guard lock(mutex_);
        return service_state_;
    }
    std::optional<ServiceEvent> pop_event() {
        std::lock_guard lock(mutex_);
        if (events_.empty()) return std::nullopt;
        ServiceEvent front = std::move(events_.front());
        events_.pop_front();
        return front;
    }
    std::vector<std::string> local_vpns() const {
        std::lock_guard lock(mutex_);
        return local_vpns_;
    }

    void post_event(ServiceEvent event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    void set_local_vpns(std::vector<std::string> names) {
        std::lock_guard lock(mutex_);
        local_vpns_ = std::move(names);
    }

    // The outcome of one finished exchange, applied in one locked step.
    void apply_outcome(ServiceReach reach, std::optional<Status> status, std::optional<ServiceEvent> event) {
        std::lock_guard lock(mutex_);
        service_state_ = reach;
        if (status) status_ = std::move(status);
        if (event) events_.push_back(std::move(*event));
    }

private:
    mutable std::mutex mutex_;
    std::optional<Status> status_;
    std::deque<ServiceEvent> events_;
    std::vector<std::string> local_vpns_;
    ServiceReach service_state_ = ServiceReach::looking;
};

using SharedHandle = std::shared_ptr<SharedState>;

}  // namespace zelv
