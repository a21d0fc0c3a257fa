// Each format's reader, and its probe, which reads no more than the header. They meet in image_formats.h.
#pragma once

#include "engine/files/reader.h"

namespace velloro {

ReadResult read_native_image(const ReadJob& job);
ImageSize read_native_size(DataFork& file);

ReadResult read_tiff_document(const ReadJob& job);
ImageSize tiff_probe_size(DataFork& file);

ReadResult pict_read_file(const ReadJob& job);
ImageSize pict_get_frame_size(DataFork& file);

ReadResult psd_read_file(const ReadJob& job);
ImageSize psd_get_image_size(DataFork& file);

ReadResult read_bmp(const ReadJob& job);
ImageSize bmp_get_image_size(DataFork& file);

ReadResult read_pcx(const ReadJob& job);
ImageSize pcx_get_image_size(DataFork& file);

ReadResult read_targa(const ReadJob& job);
ImageSize targa_get_image_size(DataFork& file);

}  // namespace velloro
