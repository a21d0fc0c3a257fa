// What the tests of the effects share.
#pragma once

#include <gmock/gmock.h>

#include "engine/effects/effect.h"
#include "support/documents.h"

namespace velloro {

// Hard and soft edges in all three channels. Nothing is selected.
inline PixelImage busy_image(int width, int height) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.at(x, y) = make_pixel(x * 7 % 256, y * 5 % 256, (x * y + 40) % 256, 255);
    }
    return image;
}

inline PixelImage row_image(std::initializer_list<Pixel> pixels) {
    PixelImage image(static_cast<int>(pixels.size()), 1);
    std::ranges::copy(pixels, image.pixels().begin());
    return image;
}

// The effect on a whole picture.
inline PixelImage affected(const PixelImage& image, const Effect& effect) {
    const ImageDocPtr doc = make_doc(image);
    EXPECT_TRUE(apply_effect(find_effect_target(*doc), effect));
    return pixels_of(*doc);
}

inline Pixel affected(Pixel colour, const Effect& effect) { return affected(row_image({colour}), effect).at(0, 0); }

template <class Settings>
Effect with(Result<> (*engine)(EffectRun&, const Settings&), Settings settings) {
    return [=](EffectRun& run) { return engine(run, settings); };
}

// Asks to stop from the nth time that it is asked.
class StopAtPoll : public Progress {
public:
    explicit StopAtPoll(int poll) : polls_left_(poll) {}
    bool stop_requested() override { return --polls_left_ <= 0; }

private:
    int polls_left_;
};

}  // namespace velloro
