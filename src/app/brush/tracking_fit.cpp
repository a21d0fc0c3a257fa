/*
 * Keeps a running maximum, sum and count, from which a power curve is derived.
 */
#include "app/brush/tracking_fit.h"

#include <cmath>

namespace velloro {

void ResponseFit::add(Fixed value) {
    highest_ = std::max(highest_, value);
    sum_ += value;
    ++count_;
}

std::optional<ResponseCurve> ResponseFit::curve() const {
    // Also true when nothing was added. Otherwise the logarithm of 1 would be the divisor below.
    if (sum_ == int64_t{highest_} * count_) return std::nullopt;
    const double average = static_cast<double>(sum_) / count_;
    // Solves (average / highest) ^ exponent = 0.5: highest 8 and average 2 give 0.5.
    const double exponent = std::log(0.5) / std::log(average / highest_);
    const double limit = fixed_to_real(largest_response_exponent);
    return ResponseCurve{highest_, real_to_fixed(std::clamp(exponent, -limit, limit))};
}

}  // namespace velloro
