// Fills made by the tests' generators from the input's bytes, each nested by every way (the import's own choice, the
// sweep, pairs in a grid and by rank) and by the plain reference. Any difference stops the run with the fill written
// out.
#include <cstdio>
#include <cstdlib>

#include "support/nesting_reference.h"
#include "support/random_fills.h"

using namespace velloro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteChoices choices({data, size});
    const auto kind = static_cast<FillKind>(choices.below(fill_kinds));
    const std::vector<Outline> fill = random_fill(choices, kind);
    for (const FillRule rule : {FillRule::even_odd, FillRule::nonzero}) {
        const std::vector<SubpathPlace> expected = reference_places(fill, rule);
        for (const NestingWay way : nesting_ways) {
            const std::string differences = place_differences(place_subpaths(fill, rule, way), expected);
            if (differences.empty()) continue;
            std::fprintf(stderr, "%s by %s and the %s rule:\n%s%s", fill_kind_name(kind), nesting_way_name(way),
                         rule == FillRule::nonzero ? "nonzero" : "even-odd", describe_fill(fill).c_str(),
                         differences.c_str());
            std::abort();
        }
    }
    return 0;
}
