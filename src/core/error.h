#pragma once
// Errors as values: a chain of context lines, outermost first, with an optional system
// I/O error at the root.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelv {

enum class IoKind : std::uint8_t {
    permission_denied,
    not_found,
    broken_pipe,
    interrupted,
    invalid_data,
    timed_out,
    other,
};

std::string_view io_kind_name(IoKind kind);

struct IoError {
    IoKind kind = IoKind::other;
    long native_code = 0;  // errno or GetLastError(); 0 when the error is our own
    std::string message;
    bool operator==(const IoError&) const = default;
};

class Error {
public:
    // A root cause that is only a message.
    static Error message(std::string text);
    // A root cause that is a system I/O error.
    static Error io(IoKind kind, long native_code, std::string text);

    // Wraps this error in one more context line (it becomes the outermost).
    Error with_context(std::string line) &&;
    Error with_context(std::string line) const&;

    // Context lines and the root message, outermost first.
    const std::vector<std::string>& chain() const { return chain_; }
    // The root system I/O error, if the root is one.
    const std::optional<IoError>& io_error() const { return io_; }
    bool has_io_kind(IoKind kind) const { return io_ && io_->kind == kind; }
    // "outer: inner: root"
    std::string to_string() const;

    bool operator==(const Error&) const = default;

private:
    Error() = default;
    std::vector<std::string> chain_;  // last entry is the root text
    std::optional<IoError> io_;
};

}  // namespace zelv
