/*
 * Runs one image format's reader over the input. The size is probed first, so that a large picture
 * is dropped before the costly full read, and a read that fails is an accepted outcome.
 */
#pragma once

#include <cstdlib>

#include "base/file_types.h"
#include "base/interface_resources.h"
#include "engine/files/image_formats.h"

namespace velloro {

inline int fuzz_reader(OSType type, ByteSpan bytes) {
    // A static, so the resources are opened once for the whole run and not for each input.
    static const bool ready = open_app_resources();
    if (!ready) std::abort();

    // The result is used unchecked, so the type must be one that find_image_format knows.
    const ImageFormat& format = *find_image_format(type);
    MemoryFork file(bytes);
    const ImageSize size = probe_image_size(format, file);
    if (size.width * size.height > 100'000) return 0;  // a larger picture takes only longer

    const ReadResult result = read_image(format, {file});
    if (result && ImageSize{(*result)->height, (*result)->width} != size) std::abort();
    return 0;
}

}  // namespace velloro
