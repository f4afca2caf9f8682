/*
 * Holds the latest published tree of screen elements and queues the requests made on them. publish
 * replaces the tree, its id index and the focus together under one mutex, and the public queries
 * return copies taken under that lock. A request is checked against the current tree, queued and
 * announced through the wake callback; take_requests then empties the queue. After disconnect,
 * newly published trees are dropped and new requests are answered with gone.
 */
#include "platform/access_bridge.h"

#include <utility>

namespace zelv::platform {

AccessBridge::AccessBridge(std::function<void()> wake) : wake_(std::move(wake)) {}

std::optional<std::uint32_t> AccessBridge::publish(AccessTree tree) {
    // A repeated id keeps its latest element, the widget drawn last, as the record does.
    std::unordered_map<std::uint32_t, std::size_t> latest;
    // Later entries overwrite earlier ones: ids 5, 7, 5 leave latest[5] at 2, so index 0 is
    // skipped below and the order becomes 7, 5.
    for (std::size_t i = 0; i < tree.elements.size(); ++i) latest[tree.elements[i].id] = i;
    std::unordered_map<std::uint32_t, std::size_t> positions;
    std::vector<AccessElement> unique;
    unique.reserve(latest.size());
    std::optional<std::uint32_t> focused;
    for (std::size_t i = 0; i < tree.elements.size(); ++i) {
        AccessElement& element = tree.elements[i];
        if (latest[element.id] != i) continue;
        // A masked field's text never leaves the process, whatever the frame handed in.
        if (element.masked) element.value.reset();
        // If several kept elements claim the focus, the first one counts.
        if (element.focused && !focused) focused = element.id;
        positions.emplace(element.id, unique.size());
        unique.push_back(std::move(element));
    }
    tree.elements = std::move(unique);
    // The work above touches only this call's own tree, so readers wait just for the replacement.
    std::lock_guard lock(mutex_);
    if (!connected_) return std::nullopt;
    tree_ = std::move(tree);
    positions_ = std::move(positions);
    // Losing the focus is stored but not reported, so an element that gets it back later counts as
    // moved again.
    const bool moved = focused && focused != focused_;
    focused_ = focused;
    return moved ? focused : std::nullopt;
}

std::vector<AccessRequest> AccessBridge::take_requests() {
    std::lock_guard lock(mutex_);
    return std::exchange(requests_, {});
}

void AccessBridge::disconnect() {
    std::lock_guard lock(mutex_);
    // The scale is not reset, so scale() goes on giving the last one stored.
    connected_ = false;
    tree_.elements.clear();
    positions_.clear();
    focused_.reset();
    requests_.clear();
}

bool AccessBridge::connected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

float AccessBridge::scale() const {
    std::lock_guard lock(mutex_);
    return tree_.scale;
}

std::size_t AccessBridge::size() const {
    std::lock_guard lock(mutex_);
    return tree_.elements.size();
}

// The caller must hold mutex_ and use the pointer only while holding it, since publish replaces
// the elements.
const AccessElement* AccessBridge::find(std::uint32_t id) const {
    const auto it = positions_.find(id);
    return it == positions_.end() ? nullptr : &tree_.elements[it->second];
}

std::optional<AccessElement> AccessBridge::element(std::uint32_t id) const {
    std::lock_guard lock(mutex_);
    const AccessElement* found = find(id);
    if (!found) return std::nullopt;
    return *found;
}

std::optional<AccessElement> AccessBridge::element_at_position(std::size_t position) const {
    std::lock_guard lock(mutex_);
    if (position >= tree_.elements.size()) return std::nullopt;
    return tree_.elements[position];
}

std::optional<std::size_t> AccessBridge::position_of(std::uint32_t id) const {
    std::lock_guard lock(mutex_);
    const auto it = positions_.find(id);
    if (it == positions_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::uint32_t> AccessBridge::sibling(std::uint32_t id, int step) const {
    std::lock_guard lock(mutex_);
    const auto it = positions_.find(id);
    if (it == positions_.end()) return std::nullopt;
    // Signed, so that step -1 from position 0 gives -1 and is refused instead of wrapping to a
    // huge index.
    const auto position = static_cast<std::ptrdiff_t>(it->second) + step;
    if (position < 0 || position >= static_cast<std::ptrdiff_t>(tree_.elements.size())) return std::nullopt;
    return tree_.elements[static_cast<std::size_t>(position)].id;
}

std::optional<std::uint32_t> AccessBridge::focused() const {
    std::lock_guard lock(mutex_);
    return focused_;
}

std::optional<std::uint32_t> AccessBridge::element_at_point(float x, float y) const {
    std::lock_guard lock(mutex_);
    // Searched backwards, so the later element wins where rectangles overlap. Right and bottom
    // edges lie outside: x 10 with width 5 takes in 10 but not 15.
    for (auto it = tree_.elements.rbegin(); it != tree_.elements.rend(); ++it) {
        const PointRect& r = it->rect;
        if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) return it->id;
    }
    return std::nullopt;
}

AccessBridge::Outcome AccessBridge::queue(AccessRequest request, bool (*allowed)(const AccessElement&)) {
    {
        std::lock_guard lock(mutex_);
        const AccessElement* found = connected_ ? find(request.id) : nullptr;
        if (!found) return Outcome::gone;
        // The order of the tests decides the answer: a disabled element that does not support the
        // request gives unsupported, not disabled.
        if (!allowed(*found)) return Outcome::unsupported;
        if (!found->enabled) return Outcome::disabled;
        requests_.push_back(std::move(request));
    }
    // Called with the lock released, so the callback may itself use the bridge; the mutex would
    // otherwise be locked twice by one thread.
    if (wake_) wake_();
    return Outcome::queued;
}

AccessBridge::Outcome AccessBridge::request_press(std::uint32_t id) {
    return queue(AccessRequest{AccessRequest::Kind::press, id, {}},
                 [](const AccessElement& e) { return e.invokable; });
}

AccessBridge::Outcome AccessBridge::request_value(std::uint32_t id, std::string text) {
    // publish has already removed the value of a masked field, so such a field is answered with
    // unsupported.
    return queue(AccessRequest{AccessRequest::Kind::set_value, id, std::move(text)},
                 [](const AccessElement& e) { return e.role == AccessRole::edit && e.value.has_value(); });
}

}  // namespace zelv::platform
