#pragma once
// A child program whose standard input and output are pipes to us (its standard error
// shares the output pipe), for tests and their helper programs.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/result.h"

namespace zelv::platform {

class ChildProcess {
public:
    // `everything_inheritable` hands the child every handle or descriptor not marked
    // close-on-exec or non-inheritable, as a careless spawner would: tests use it to check
    // that our own handles are marked so.
    enum class Inherit { pipes_only, everything_inheritable };
    static Result<ChildProcess> start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                      Inherit inherit = Inherit::pipes_only);

    ChildProcess(ChildProcess&&) noexcept;
    ChildProcess& operator=(ChildProcess&&) noexcept;
    ~ChildProcess();  // a child still running is killed and reaped

    // The next line of output without its line ending; none once the output has ended.
    std::optional<std::string> read_line();
    // The child then reads end of input.
    void close_input();
    void kill();
    // Waits for the end; the exit code (128 + signal on POSIX when killed).
    Result<int> wait();
    // The same, giving up after `limit`: none while the child still runs.
    Result<std::optional<int>> wait_for(Millis limit);

    struct Impl;

private:
    explicit ChildProcess(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace zelv::platform
