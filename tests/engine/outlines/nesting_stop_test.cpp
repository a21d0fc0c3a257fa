// A nesting, and the import of an EPS file, shown on a progress bar and stopped part way.
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "base/text.h"
#include "engine/outlines/eps_import.h"
#include "engine/outlines/subpath_nesting.h"
#include "support/costly_fills.h"
#include "support/nesting_reference.h"
#include "support/outlines.h"

namespace velloro {
namespace {

// Asks to stop at its nth question, and keeps the value shown at each question.
class StopAt : public Progress {
public:
    explicit StopAt(int asks) : asks_(asks) {}

    void update(int value) override {
        EXPECT_GE(value, shown_) << "the bar went back";
        EXPECT_LE(value, progress_full);
        shown_ = value;
    }
    bool stop_requested() override {
        shown_at_asks.push_back(shown_);
        return static_cast<int>(shown_at_asks.size()) >= asks_;
    }

    std::vector<int> shown_at_asks;

private:
    int asks_;
    int shown_ = 0;
};

// Bars 300 px long and half a pixel wide through one middle, each at an angle of its own, so that each crosses every
// other: the corners of each, in the file's coordinates, where y grows upward from 0 at the picture's last row.
std::vector<std::vector<std::pair<double, double>>> crossing_bars(int bars) {
    std::vector<std::vector<std::pair<double, double>>> corners;
    for (int i = 0; i < bars; ++i) {
        const double a = std::numbers::pi * i / bars, c = std::cos(a), s = std::sin(a);
        corners.emplace_back();
        for (const auto& [u, v] : {std::pair{-150.0, -0.25}, {150.0, -0.25}, {150.0, 0.25}, {-150.0, 0.25}})
            corners.back().emplace_back(320 + u * c - v * s, 240 + u * s + v * c);
    }
    return corners;
}

std::vector<Outline> fill_of(const std::vector<std::vector<std::pair<double, double>>>& shapes) {
    std::vector<Outline> fill;
    for (const auto& corners : shapes) {
        std::vector<FixedPoint> vertices;
        for (const auto& [x, y] : corners) vertices.push_back(at(x, 479 - y));
        fill.push_back(make_outline(std::move(vertices)));
    }
    return fill;
}

// A rectangle whose left side runs up and down its full height, with small squares inside: a test of whether a square
// lies inside meets every run.
std::vector<std::vector<std::pair<double, double>>> zigzag_with_squares(int runs, int squares) {
    std::vector<std::vector<std::pair<double, double>>> shapes{{{20, 20}, {620, 20}, {620, 460}, {20, 460}}};
    for (int i = 0; i < runs / 2; ++i) shapes[0].insert(shapes[0].end(), {{20, 20}, {20, 460}});
    for (int i = 0; i < squares; ++i) {
        const double x = 30 + i % 50 * 10, y = 30 + i / 50 * 5;
        shapes.push_back({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
    }
    return shapes;
}

const std::string header = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 640 480\n%%EndSetup\n";
const std::string square = "10 10 m 20 10 l 20 20 l 10 20 l h f\n";

// A disc of a million edges with a square hole: every way meets each edge at least once.
std::vector<std::vector<std::pair<double, double>>> holed_disc() {
    std::vector<std::vector<std::pair<double, double>>> shapes(1);
    for (int i = 0; i < 1000000; ++i) {
        const double a = 2 * std::numbers::pi * i / 1000000;
        shapes[0].emplace_back(320 + 200 * std::cos(a), 240 + 200 * std::sin(a));
    }
    shapes.push_back({{318.1, 238.1}, {318.1, 242.1}, {322.1, 242.1}, {322.1, 238.1}});
    return shapes;
}

TEST(NestingStop, EveryWayEndsAtTheQuestionThatStopsIt) {
    const std::vector<Outline> bars = fill_of(crossing_bars(6000)), disc = fill_of(holed_disc()),
                               zigzag = fill_of(zigzag_with_squares(2000, 2000));
    const std::pair<NestingWay, const std::vector<Outline>*> cases[] = {
        {NestingWay::cheaper, &bars}, {NestingWay::sweep, &disc}, {NestingWay::grid, &zigzag},
        {NestingWay::ranks, &zigzag}, {NestingWay::tops, &bars},  {NestingWay::touching, &bars}};
    for (const auto& [way, fill] : cases) {
        StopAt progress(3);
        NestingWork work(progress);
        EXPECT_THROW(place_subpaths(*fill, FillRule::nonzero, way, work), NestingStopped) << static_cast<int>(way);
        EXPECT_EQ(progress.shown_at_asks.size(), 3u) << static_cast<int>(way);
    }
    StopAt progress(3);
    NestingWork work(progress);
    EXPECT_FALSE(nest_subpaths(bars, FillRule::nonzero, work));
    EXPECT_EQ(progress.shown_at_asks.size(), 3u);
}

// Squares across the teeth of a comb, which the tree of bounds places where the grid's tests would meet too much, long
// bars that all cross, which it places once the sweep has stopped for it, and rings that touch along one side, which
// the trees of tops place in turns with the searches, and move off that side where they begin on it: a stop at any
// question ends the nesting, and with none it places them as it does with no progress.
TEST(NestingStop, TheTreesEndAtTheQuestionThatStopsThem) {
    for (const CostlyFill& costly : costly_fills()) {
        const std::string_view name = costly.name;
        if (name != "a strip with saw teeth" && name != "long random bars" &&
            !name.starts_with("open rings along one side") && !name.starts_with("open rings begun on the side"))
            continue;
        const std::vector<Outline> fill = costly.make(32768);
        StopAt never(INT32_MAX);
        NestingWork unstopped(never);
        const std::vector<SubpathPlace> places = place_subpaths(fill, costly.rule, NestingWay::cheaper, unstopped);
        EXPECT_EQ(place_differences(places, place_subpaths(fill, costly.rule)), "") << name;
        const int asks = static_cast<int>(never.shown_at_asks.size());
        ASSERT_GE(asks, 2) << name;
        for (int stop = 1; stop <= asks; ++stop) {
            StopAt progress(stop);
            NestingWork work(progress);
            EXPECT_THROW(place_subpaths(fill, costly.rule, NestingWay::cheaper, work), NestingStopped)
                << name << ", at question " << stop;
        }
    }
}

// The sweep sorts the vertices before it moves down the fill: that takes E log2 E, more than its other steps for
// squares that lie apart, and the meter counts it as it goes, so that a stop is seen during it.
TEST(NestingStop, TheSweepCountsItsSortOfTheVertices) {
    std::vector<std::vector<std::pair<double, double>>> squares;
    for (int i = 0; i < 20000; ++i) {
        const double x = 10 + i % 200 * 3, y = 10 + i / 200 * 3;
        squares.push_back({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
    }
    const std::vector<Outline> fill = fill_of(squares);
    const double edges = 4.0 * static_cast<double>(squares.size());
    NestingWork work;
    place_subpaths(fill, FillRule::even_odd, NestingWay::sweep, work);
    EXPECT_GE(static_cast<double>(work.units()), edges * std::log2(edges));
    StopAt progress(1);
    NestingWork stopped(progress);
    EXPECT_THROW(place_subpaths(fill, FillRule::even_odd, NestingWay::sweep, stopped), NestingStopped);
    EXPECT_LT(stopped.units(), work.units() / 2);
}

// Reading asks once every 16 KB: the 3,000 squares, each a fill of its own, take 100 KB, and the 600 notched octagons
// 130 KB, whose nesting asks dozens of times, since each is tested against every larger one, and crosses it.
TEST(NestingStop, AnImportStoppedWhileReadingOrNestingKeepsNothingAndSaysNothing) {
    std::string squares;
    for (int i = 0; i < 3000; ++i) {
        const int x = i % 600, y = i / 600;
        squares += format_text("%d %d m %d %d l %d %d l %d %d l h f\n", x, y, x + 1, y, x + 1, y + 1, x, y + 1);
    }
    const std::pair<std::string, int> cases[] = {{squares, 2},
                                                 {square + eps_paths_of(notched_octagons(600), FillRule::nonzero), 40}};
    for (const auto& [paths, asks] : cases) {
        StopAt progress(asks);
        const EpsImport import = read_eps_paths(header + paths, 480, progress);
        EXPECT_TRUE(import.outlines.empty()) << asks;
        EXPECT_FALSE(import.status) << asks;
        EXPECT_TRUE(import.status.failure().silent()) << asks;
        EXPECT_EQ(progress.shown_at_asks.size(), static_cast<size_t>(asks));
    }
}

// The bar moves on at every question, through the reading and the nesting alike, and never back.
TEST(NestingStop, AnImportsBarKeepsMovingThroughALongNesting) {
    StopAt progress(INT32_MAX);
    const EpsImport import =
        read_eps_paths(header + square + eps_paths_of(notched_octagons(600), FillRule::nonzero), 480, progress);
    EXPECT_TRUE(import.status);
    EXPECT_GT(import.outlines.size(), 1u);
    const std::vector<int>& shown = progress.shown_at_asks;
    ASSERT_GT(shown.size(), 40u);
    for (size_t k = 1; k < shown.size(); ++k) EXPECT_GT(shown[k], shown[k - 1]) << "at question " << k;
    EXPECT_LT(shown.back(), progress_full);
}

}  // namespace
}  // namespace velloro
