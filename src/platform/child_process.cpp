/*
 * Implements the system-independent part of ChildProcess: splitting output into lines, and ending
 * the child on destruction. Everything else is forwarded to Impl, whose pending buffer carries
 * bytes from one read_line call to the next.
 */
#include "platform/child_process.h"

#include "platform/child_process_impl.h"

namespace zelv::platform {

ChildProcess::ChildProcess(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ChildProcess::ChildProcess(ChildProcess&&) noexcept = default;
ChildProcess& ChildProcess::operator=(ChildProcess&&) noexcept = default;

ChildProcess::~ChildProcess() {
    // A moved-from object has no impl_ and must be skipped.
    if (impl_ && impl_->running()) {
        impl_->kill();
        (void)impl_->wait();
    }
}

std::optional<std::string> ChildProcess::read_line() {
    for (;;) {
        const std::size_t lf = impl_->pending.find('\n');
        if (lf != std::string::npos) {
            // With "a\r\nb" pending, this hands out "a" and keeps "b" for the next call.
            std::string line = impl_->pending.substr(0, lf);
            impl_->pending.erase(0, lf + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        char buf[512];
        const std::size_t n = impl_->read_some(buf, sizeof buf);
        if (n == 0) {
            if (impl_->pending.empty()) return std::nullopt;
            // Output that ends without a line feed still yields its last piece, once.
            return std::exchange(impl_->pending, std::string());
        }
        impl_->pending.append(buf, n);
    }
}

void ChildProcess::close_input() { impl_->close_input(); }
void ChildProcess::kill() { impl_->kill(); }
Result<int> ChildProcess::wait() { return impl_->wait(); }
Result<std::optional<int>> ChildProcess::wait_for(Millis limit) { return impl_->wait_for(limit); }

}  // namespace zelv::platform
