#pragma once
// A backend that hands out what a test queued and records what it was asked, for tests that
// drive an App through its screens or its frame update. The script outlives the backend, so
// a test can still read it after the App is gone.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend.h"

namespace zelv::testing {

struct BackendScript {
    std::deque<Status> statuses;
    std::deque<ServiceEvent> events;
    ServiceReach reach = ServiceReach::ready;
    std::optional<std::string> hint;  // the uninstall hint; none: the window removes the service
    std::vector<ServiceCommand> sent;
    int installs = 0;
    int removes = 0;
    std::function<void()> on_release;  // runs in the backend's destructor
};

class ScriptedBackend final : public Backend {
public:
    explicit ScriptedBackend(BackendScript& script) : script_(script) {}
    ~ScriptedBackend() override {
        if (script_.on_release) script_.on_release();
    }

    std::optional<Status> take_status() override { return take(script_.statuses); }
    void send(ServiceCommand command) override { script_.sent.push_back(std::move(command)); }
    ServiceReach service_state() override { return script_.reach; }
    std::optional<ServiceEvent> pop_event() override { return take(script_.events); }
    void install() override { ++script_.installs; }
    void remove() override { ++script_.removes; }
    std::optional<std::string> uninstall_hint() override { return script_.hint; }
    std::vector<std::string> other_vpns() override { return {}; }

private:
    template <class T>
    static std::optional<T> take(std::deque<T>& queue) {
        if (queue.empty()) return std::nullopt;
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }

    BackendScript& script_;
};

}  // namespace zelv::testing
