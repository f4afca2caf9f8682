#pragma once
// Where the GUI thread and the accessibility interfaces meet. The GUI thread publishes the
// frame's tree and takes what screen readers asked for; the system calls the interfaces from
// threads of its own, which only read copies of the tree and queue requests here. Nothing in
// it calls into the GUI, and no lock is held while the wake-up runs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/access_tree.h"

namespace zelv::platform {

class AccessBridge {
public:
    // `wake` runs after a request was queued, on the asking thread: the window uses it to draw
    // the next frame soon instead of after its idle period.
    explicit AccessBridge(std::function<void()> wake = {});

    // GUI thread. Replaces the tree (of elements with the same id only the last stays, so ids
    // are unique; a masked field loses any value) and tells the id of the element that has
    // newly gained focus, if one has.
    std::optional<std::uint32_t> publish(AccessTree tree);
    std::vector<AccessRequest> take_requests();
    // The window is gone: every element is unavailable and requests are refused.
    void disconnect();

    // Any thread; each answer is a copy taken under the lock.
    bool connected() const;
    float scale() const;
    std::size_t size() const;
    std::optional<AccessElement> element(std::uint32_t id) const;
    std::optional<AccessElement> element_at_position(std::size_t position) const;
    std::optional<std::size_t> position_of(std::uint32_t id) const;
    // The element `step` places after `id` in reading order (before it when negative); none
    // past either end or when `id` is gone.
    std::optional<std::uint32_t> sibling(std::uint32_t id, int step) const;
    std::optional<std::uint32_t> focused() const;
    // The element drawn on top at a point in client points (later elements cover earlier ones).
    std::optional<std::uint32_t> element_at_point(float x, float y) const;

    enum class Outcome : std::uint8_t { queued, gone, disabled, unsupported };
    // A press, as a click would do it: only for an enabled element that can be pressed.
    Outcome request_press(std::uint32_t id);
    // A new text for an enabled field that shows its value (never a masked one).
    Outcome request_value(std::uint32_t id, std::string text);

private:
    const AccessElement* find(std::uint32_t id) const;
    Outcome queue(AccessRequest request, bool (*allowed)(const AccessElement&));

    std::function<void()> wake_;
    mutable std::mutex mutex_;
    AccessTree tree_;
    std::unordered_map<std::uint32_t, std::size_t> positions_;
    std::optional<std::uint32_t> focused_;
    std::vector<AccessRequest> requests_;
    bool connected_ = true;
};

}  // namespace zelv::platform
