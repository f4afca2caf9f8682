#pragma once
// Result<T>: a T or an Error. No exceptions: value() on an error is a programming fault.
#include <cassert>
#include <utility>
#include <variant>

#include "core/error.h"

namespace zelv {

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { assert(ok()); return std::get<0>(v_); }
    const T& value() const& { assert(ok()); return std::get<0>(v_); }
    T&& value() && { assert(ok()); return std::get<0>(std::move(v_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const& { assert(!ok()); return std::get<1>(v_); }
    Error&& error() && { assert(!ok()); return std::get<1>(std::move(v_)); }

    Result with_context(std::string line) && {
        if (ok()) return std::move(*this);
        return std::move(std::get<1>(v_)).with_context(std::move(line));
    }

private:
    std::variant<T, Error> v_;
};

struct Unit {
    bool operator==(const Unit&) const = default;
};

// Result of an operation that yields nothing but may fail.
using Outcome = Result<Unit>;
inline Outcome ok_outcome() { return Unit{}; }

}  // namespace zelv
