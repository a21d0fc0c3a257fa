// The mean of a number of samples, for effects that smooth by taking several for a pixel.
#pragma once

#include "base/pixel.h"

namespace velloro {

class ColourMean {
public:
    void add(Pixel p) {
        red_ += red_of(p);
        green_ += green_of(p);
        blue_ += blue_of(p);
        ++count_;
    }

    // Of at least one sample.
    Pixel colour() const { return make_pixel(mean(red_), mean(green_), mean(blue_)); }

private:
    int mean(int64_t sum) const { return static_cast<int>((sum + count_ / 2) / count_); }

    int64_t red_ = 0;
    int64_t green_ = 0;
    int64_t blue_ = 0;
    int64_t count_ = 0;
};

}  // namespace velloro
