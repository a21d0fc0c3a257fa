/*
 * Checks how a sample stroke becomes a pressure response curve, first on bare numbers and then
 * through the application. There the same light stroke is painted before the sample, after a
 * cancelled one and after an accepted one, and its widths are compared.
 */
#include <gtest/gtest.h>

#include "app/brush/tracking_fit.h"
#include "support/drive.h"

namespace velloro {
namespace {

std::optional<ResponseCurve> curve_of(std::initializer_list<double> values) {
    ResponseFit fit;
    for (const double value : values) fit.add(real_to_fixed(value));
    return fit.curve();
}

TEST(Tracking, TheCurveIsHalfWayAtTheAverage) {
    // The average 0.25 over the peak 0.5 is 0.5, and 0.5 to the power 1 is a half. For 0, 0, 0, 8
    // the ratio is 0.25, whose square root is a half.
    const ResponseCurve curve = curve_of({0.125, 0.5, 0.125}).value();
    EXPECT_EQ(curve.scale, fixed_half);
    EXPECT_EQ(curve.exponent, fixed_one);
    EXPECT_EQ(curve_of({0, 0, 0, 8})->exponent, fixed_half);
    EXPECT_EQ(curve_of({90, 90, 89.9999})->exponent, to_fixed(4));
    EXPECT_FALSE(curve_of({}));
    EXPECT_FALSE(curve_of({0, 0}));
    // Equal samples give a ratio of 1, which no exponent brings down to a half.
    EXPECT_FALSE(curve_of({3, 3, 3}));
}

TEST(Tracking, ALightSampleStrokeMakesALightTouchPaintWiderOnlyAfterOk) {
    const std::string sample = "menu 3 4\nmouse drag 30,90,0.1 60,90,0.1 90,90,0.3 120,90,0.2 150,90,0.1 180,90,0.1\n";
    const auto paint = [](const std::string& name) {
        return "drag 20,50,0.3 100,50,0.3 200,50,0.3\ndump " + name + "\nmenu 18 1\n";
    };
    Drive drive;
    drive.play("menu 20 1\nclick 1\nbrush Pens/Brush Pen\n" + paint("before") + sample + "click 2\n" +
               paint("cancelled") + sample + "click 1\n" + paint("fitted"));
    const auto width = [&](const char* name) {
        const PixelImage picture = drive.image(name);
        int marks = 0;
        for (int y = 0; y < 100; ++y) marks += picture.at(110, y) != white_pixel;
        return marks;
    };
    EXPECT_EQ(width("cancelled"), width("before"));
    EXPECT_GT(width("fitted"), 2 * width("before"));
}

}  // namespace
}  // namespace velloro
