#include "base/resource_file.h"

#include <cstdlib>

using namespace velloro;

// What can be read and written again must then be readable.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<ResourceMap> map = ResourceMap::decode({data, size});
    const std::optional<Bytes> written = map ? map->encode() : std::nullopt;
    if (written && !ResourceMap::decode(*written)) std::abort();
    return 0;
}
