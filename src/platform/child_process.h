#pragma once
// A program started for a test, such as the fake service peer, and ended when this goes.
// It inherits no handle; its standard input and output are null, its errors go where ours go.
#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"

namespace zelv::platform {

class ChildProcess {
public:
    // `program` is a full path; it is never looked up.
    static Result<ChildProcess> start(const std::string& program, const std::vector<std::string>& args);

    ChildProcess(ChildProcess&&) noexcept;
    ChildProcess& operator=(ChildProcess&&) noexcept;
    ~ChildProcess();

    // Ends the program and waits until it has gone.
    void stop();

private:
    explicit ChildProcess(std::intptr_t native) : native_(native) {}
    std::intptr_t native_ = 0;  // the process id on Linux, the process handle on Windows; 0 once ended
};

}  // namespace zelv::platform
