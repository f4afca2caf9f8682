/*
 * Builds errors from a root text and lets callers wrap them: each new line goes to the front of
 * the chain while the I/O detail stays untouched, so has_io_kind still answers after wrapping.
 */
#include "core/error.h"

namespace zelv {

std::string_view io_kind_name(IoKind kind) {
    switch (kind) {
    case IoKind::permission_denied: return "permission denied";
    case IoKind::not_found: return "not found";
    case IoKind::broken_pipe: return "broken pipe";
    case IoKind::interrupted: return "interrupted";
    case IoKind::invalid_data: return "invalid data";
    case IoKind::timed_out: return "timed out";
    case IoKind::other: break;
    }
    return "other";
}

Error Error::message(std::string text) {
    Error e;
    e.chain_.push_back(std::move(text));
    return e;
}

Error Error::io(IoKind kind, long native_code, std::string text) {
    Error e;
    // Copied here, since the same text is moved into the I/O record next.
    e.chain_.push_back(text);
    e.io_ = IoError{kind, native_code, std::move(text)};
    return e;
}

Error Error::with_context(std::string line) && {
    chain_.insert(chain_.begin(), std::move(line));
    return std::move(*this);
}

Error Error::with_context(std::string line) const& {
    Error copy = *this;
    // The move picks the rvalue overload; a plain copy.with_context would call this one again
    // without end.
    return std::move(copy).with_context(std::move(line));
}

std::string Error::to_string() const {
    std::string out;
    for (const auto& line : chain_) {
        if (!out.empty()) out += ": ";
        out += line;
    }
    return out;
}

}  // namespace zelv
