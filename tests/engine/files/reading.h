/*
 * Helpers for the tests that read picture files: they run a reader on bytes in memory, reduce the
 * result to pixels or an error number, and patch or join bytes to build damaged files.
 */
#pragma once

#include "base/file_types.h"
#include "engine/files/image_formats.h"
#include "support/documents.h"
#include "support/picture_files.h"

namespace velloro {

// The type must have a registered format, because the lookup is dereferenced unchecked.
inline ReadResult read_bytes(OSType type, ByteSpan bytes) {
    MemoryFork file(bytes);
    return read_image(*find_image_format(type), {file});
}

// The number of the message; 0 for a silent failure, and -1 for none.
inline int error_of(const ReadResult& result) { return result ? -1 : result.failure().message.item; }

inline PixelImage pixels_of(const ReadResult& result) {
    if (result) return pixels_of(**result);
    // Records the failure and goes on with an empty picture, so the caller's comparison still
    // runs.
    ADD_FAILURE() << "error " << error_of(result) << ": " << result.failure().detail;
    return {};
}

// The first pixels of a row.
inline std::vector<Pixel> row_of(const ReadResult& result, int y, size_t count) {
    const PixelImage image = pixels_of(result);
    if (image.empty()) return {};
    // `count` must not exceed the width.
    return {image.row(y).begin(), image.row(y).begin() + count};
}

// Overwrites without growing: offset and bytes must lie within the file.
inline Bytes patched(Bytes file, size_t offset, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), file.begin() + offset);
    return file;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    std::copy(b.begin(), b.end(), std::back_inserter(a));
    return a;
}

}  // namespace velloro
