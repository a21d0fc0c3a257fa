// Writes files of the native format, which the program itself only reads.
#pragma once

#include "base/bytes.h"
#include "base/pixel_image.h"

namespace velloro {

enum class NativeRows { raw, huffman, huffman_with_own_table, raw_chunks, run_length };

struct NativeFile {
    PixelImage image;
    NativeRows rows = NativeRows::raw;  // a row that coding would make longer goes into a raw chunk
    PixelImage wet;                     // none when it is empty
    Point wet_place;
};

Bytes encode_native(const NativeFile& file);

// The bits of each sample in the program's own table.
std::vector<std::string> default_native_codes();

}  // namespace velloro
