/*
 * Feeds the input to the shared reader check as TIFF.
 */
#include "reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return velloro::fuzz_reader(velloro::FileType::tiff, {data, size});
}
