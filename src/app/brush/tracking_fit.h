// Fitting a response curve to the values of a sample stroke.
#pragma once

#include <optional>

#include "base/fixed.h"

namespace velloro {

inline constexpr Fixed largest_response_exponent = to_fixed(4);

struct ResponseCurve {
    Fixed scale;
    Fixed exponent;
};

class ResponseFit {
public:
    void add(Fixed value);

    // The curve that ends at the highest value and is half way at the average. Nothing when all were the same.
    std::optional<ResponseCurve> curve() const;

private:
    Fixed highest_ = 0;
    int64_t sum_ = 0;
    int count_ = 0;
};

}  // namespace velloro
