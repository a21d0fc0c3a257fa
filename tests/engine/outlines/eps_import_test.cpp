#include "engine/outlines/eps_import.h"

#include <gtest/gtest.h>

#include "engine/outlines/flatten.h"
#include "resources/outlines/eps.h"
#include "support/outlines.h"

namespace velloro {
namespace {

const std::string header = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 100 100\r%%EndSetup\n";
const std::string triangle = "0 0 m 100 0 l 100 100 l ";

// A letter for each outline: a cut-out is "o", any other "#".
std::string polarities(const std::string& file) {
    std::string letters;
    for (const Outline& outline : read_eps_paths(file, 200).outlines) letters += outline.polarity ? 'o' : '#';
    return letters;
}

TEST(EpsImport, TurnsPathsUprightAndFlattensCurves) {
    const EpsImport import = read_eps_paths(header + "0 0 m (a) 5 w -.5 1.25009 L\n100 100 lineto 0 0 l f", 200);
    ASSERT_TRUE(import.status);
    EXPECT_EQ(import.outlines.front().points, (std::vector{at(0, 199), at(-0.5, 197.75), at(100, 99), at(0, 199)}));
    EXPECT_TRUE(import.outlines.front().selected);

    // The areas under these cubics are 3/5 and, for both short forms, 3/20 of the square.
    const std::pair<const char*, double> curves[] = {
        {"0 100 100 100 100 0 c", 6000}, {"100 100 100 0 v", 3000}, {"0 100 100 0 y", 3000}};
    for (const auto& [curve, area] : curves) {
        EXPECT_NEAR(area_of(read_eps_paths(header + "0 0 m " + curve + " f", 200).outlines), area, 15) << curve;
    }
}

TEST(EpsImport, FollowsEachCreatorsRules) {
    const std::string box = "\n%%BoundingBox: 0 0 1 1\n", setup = box + "%%EndSetup\n", t = triangle;
    const std::pair<std::string, const char*> cases[] = {
        {header + t + t + t + "f " + t + "S", "#oo#"},
        {header + t + "fill " + t + "stroke newpath " + t + "stroke", "##"},
        {header + t + "n f /name " + t + "f\n% " + t + "f\n12345 " + t + "f", ""},
        {header + "0 0 m 1 1 m h 2 2 m 3 3 l f " + t + "f", "#"},
        {"%%Creator: Unknown" + box + t + "f\n%%EndSetup\n" + t + "f", "#"},
        {"%%Creator: LetraStudio" + box + t + t + "f", "#o"},
        {"%%Creator: Velloro" + box + t + t + "f 0 0 0 0 k " + t + "f 0 0 0 1 (n) 0 x " + t + "f", "##o#"},
        {"%%Creator: Adobe Illustrator(TM) 3.2" + setup + "1 D " + t + "f 0 D " + t + t + "f 0 g " + t + "f", "o##o"},
        {"%%Creator: Adobe Illustrator" + setup + "1 D " + t + t + "f", "#o"},
        {"%%Creator: FreeHand" + setup + "/spots [1 2\n" + t + "f\n ] def\n[0 1] setcolor " + t + "f", "#"},
    };
    for (const auto& [file, expected] : cases) EXPECT_EQ(polarities(file), expected) << file;
}

TEST(EpsImport, SaysWhyItStoppedAndKeepsWhatItHad) {
    std::string operands;
    for (int i = 0; i < 40; ++i) operands += "1 ";
    const std::tuple<std::string, TextId, size_t> cases[] = {
        {header + triangle + "f\n" + std::string(511, ' ') + "\n" + triangle + "f", EpsError::long_line, 1},
        {"%%BoundingBox: (atend)\n%%EndSetup\n" + triangle + "f", EpsError::no_bounding_box, 0},
        {"%%EndSetup\n" + triangle + "f", EpsError::no_bounding_box, 0},
        {header + operands + "m\n%%Creator", EpsError::no_paths, 0},
    };
    for (const auto& [file, message, outlines] : cases) {
        const EpsImport import = read_eps_paths(file, 200);
        EXPECT_EQ(import.status.failure().message, message) << file;
        EXPECT_EQ(import.outlines.size(), outlines) << file;
    }
}

TEST(Flatten, SplitsEveryCurveButNoStraightLine) {
    std::vector<FixedPoint> points{at(0, 0)};
    flatten_eps_bezier(points, at(0, 0), at(900, 0), at(900, 0));
    EXPECT_EQ(points.size(), 2u);
    flatten_eps_bezier(points, at(910, 0.1), at(920, 0.1), at(930, 0));
    EXPECT_EQ(points.size(), 6u);
}

}  // namespace
}  // namespace velloro
