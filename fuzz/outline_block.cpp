#include "engine/outlines/outline_block.h"

#include "engine/outlines/combine.h"
#include "outlines.h"

using namespace velloro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<OutlineList> outlines = read_outline_resource({data, size});
    if (!outlines) return 0;
    if (!read_outline_block(build_outline_block(*outlines).value())) std::abort();
    use_outlines(*outlines);

    // Random edges nearly all cross one another, so only a few of them are combined.
    const Outline square = make_rect_outline(Rect::of_size(fuzzed_side, fuzzed_side));
    if (size < 300) use_outlines(combine_with_selection(*outlines, square, CombineMode::subtract));
    return 0;
}
