// Fills made from the input's bytes whose nesting works hard for its size. libFuzzer gets a feature for each step of
// log2 of the work over E log2 E, for a fill of E edges, of each kind of fill, so that an input that climbs a step is
// kept and the search goes on from it. Each new worst is written out as "x y m ... l h"; a fill small enough for the
// plain reference is nested by the default way and compared with it, and any difference stops the run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "support/costly_fills.h"
#include "support/nesting_reference.h"
#include "support/random_fills.h"

using namespace velloro;

namespace {

constexpr int steps_of_each = 32;
constexpr int kinds = 1 + fill_kinds;  // the costly fills as one, then each kind of random fill

__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t steps[kinds * steps_of_each];

// A costly fill at a size, and now and then random fills among it.
std::vector<Outline> fill_from(Choices& choices, int& kind) {
    std::vector<Outline> fill;
    if (choices.one_in(2)) {
        kind = 0;
        const std::vector<CostlyFill>& costly = costly_fills();
        const int which = choices.below(static_cast<int>(costly.size()));
        fill = costly[which].make(64 << choices.below(6));
    } else {
        kind = 1 + choices.below(fill_kinds);
    }
    const int pieces = choices.below(24);
    for (int i = 0; i < pieces; ++i) {
        const auto piece_kind = static_cast<FillKind>(i == 0 && kind > 0 ? kind - 1 : choices.below(fill_kinds));
        std::vector<Outline> piece = random_fill(choices, piece_kind);
        std::move(piece.begin(), piece.end(), std::back_inserter(fill));
    }
    return fill;
}

double worst = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteChoices choices({data, size});
    int kind = 0;
    const std::vector<Outline> fill = fill_from(choices, kind);
    const FillRule rule = choices.one_in(2) ? FillRule::nonzero : FillRule::even_odd;
    size_t edges = 0;
    for (const Outline& subpath : fill) edges += static_cast<size_t>(subpath.count());
    if (edges < 16) return 0;

    NestingWork work;
    const std::vector<SubpathPlace> places = place_subpaths(fill, rule, NestingWay::cheaper, work);
    const double ratio = static_cast<double>(work.units()) / (static_cast<double>(edges) * std::log2(edges));
    const double level = ratio > 0 ? std::floor(std::log2(ratio)) : -8;
    const int step = std::clamp(static_cast<int>(level) + 8, 0, steps_of_each - 1);
    for (int s = 0; s <= step; ++s) steps[kind * steps_of_each + s] = 1;
    if (ratio > worst) {
        worst = ratio;
        std::fprintf(stderr, "worst so far: %.2f units for each edge and level, %zu edges, %llu units:\n%s", ratio,
                     edges, static_cast<unsigned long long>(work.units()), describe_fill(fill).c_str());
    }
    if (edges <= 1500) {
        const std::string differences = place_differences(places, reference_places(fill, rule));
        if (!differences.empty()) {
            std::fprintf(stderr, "the default way and the %s rule:\n%s%s",
                         rule == FillRule::nonzero ? "nonzero" : "even-odd", describe_fill(fill).c_str(),
                         differences.c_str());
            std::abort();
        }
    }
    return 0;
}
