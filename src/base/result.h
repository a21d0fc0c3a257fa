// How an operation that has no window of its own says what went wrong.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "base/resource_ids.h"

namespace velloro {

struct Failure {
    TextId message;      // what to tell the user; none when there is nothing to tell, as after Command-period
    std::string detail;  // takes the place of ^1 in the message

    bool silent() const { return message == TextId{}; }
};

// A value or a Failure. A function returns either as it is, or just the message: `return Message::out_of_memory;`.
template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}
    Result(TextId message) : failure_{message} {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const Failure& failure() const { return failure_; }

private:
    std::optional<T> value_;
    Failure failure_;
};

// `return {};` is success.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}
    Result(TextId message) : Result(Failure{message}) {}

    explicit operator bool() const { return !failed_; }
    const Failure& failure() const { return failure_; }

private:
    bool failed_ = false;
    Failure failure_;
};

}  // namespace velloro
