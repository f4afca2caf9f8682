#pragma once
// What a screen may ask of the window around it. The frame update hands one in, so the
// screens never see the runner.
namespace zelv {

class WindowRequests {
public:
    // Close the window once this frame is done; the program then ends.
    virtual void close_window() = 0;

protected:
    ~WindowRequests() = default;
};

}  // namespace zelv
