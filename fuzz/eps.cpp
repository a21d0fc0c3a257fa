/*
 * Parses the input as EPS paths and puts the resulting outlines through use_outlines.
 */
#include "engine/outlines/eps_import.h"
#include "outlines.h"

using namespace velloro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An odd input size passes 16 as the second argument, an even one 32767.
    use_outlines(read_eps_paths(as_text({data, size}), size % 2 ? fuzzed_side : 32767).outlines);
    return 0;
}
