// Putting things back at the end of a scope.
#pragma once

#include <type_traits>
#include <utility>

namespace velloro {

// Gives a variable its old value back.
template <class T>
class ScopedValue {
public:
    explicit ScopedValue(T& variable) : variable_(variable), saved_(variable) {}
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = std::move(saved_); }

private:
    T& variable_;
    T saved_;
};

template <class Action>
class AtScopeEnd {
public:
    explicit AtScopeEnd(Action action) : action_(std::move(action)) {}
    AtScopeEnd(const AtScopeEnd&) = delete;
    ~AtScopeEnd() { action_(); }

private:
    Action action_;
};

}  // namespace velloro
