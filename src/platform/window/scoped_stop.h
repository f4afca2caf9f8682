#pragma once
// Made once something has started: calls its stop function at the end of the scope, so that
// the window's parts come down in the reverse order of their start on every path.
namespace zelv::platform {

template <void (*Stop)()>
class ScopedStop {
public:
    ScopedStop() = default;
    ScopedStop(const ScopedStop&) = delete;
    ScopedStop& operator=(const ScopedStop&) = delete;
    ~ScopedStop() { Stop(); }
};

}  // namespace zelv::platform
