// Opening a 4000 x 3000 TIFF file, against libvips reading the whole of it into memory.
#include <cstdlib>

#include "engine/files/image_formats.h"
#include "engine/image/tile_pool.h"
#include "measure.h"
#include "support/folders.h"

namespace velloro {
namespace {

void open_tiff(benchmark::State& state, const std::string& tiffcp_options) {
    const ScratchFolder folder;
    const std::string plain = folder / "plain.tif", file = folder / "file.tif";
    const std::string make = "tiffcp " + tiffcp_options + " " + plain + " " + file;
    if (vips_image_write_to_file(vips_photograph(), plain.c_str(), nullptr) != 0 || std::system(make.c_str()) != 0 ||
        !read_image_file(file)) {
        return state.SkipWithError("no file to open");
    }

    // The pool keeps the memory of closed pictures, which the first picture of a run has to get from the system.
    const auto release_memory = [] {
        release_tile_memory(int64_t{tile_pool_count()} * tile_bytes);
        refill_tile_pool();
    };
    const double ours = best_time([&] { benchmark::DoNotOptimize(read_image_file(file)); }, release_memory);
    report(state, ours, vips_time([&](VipsImage** read) {
               *read = vips_image_new_from_file(file.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
               return *read ? 0 : -1;
           }));
}

void open_plain_tiff(benchmark::State& state) { open_tiff(state, "-c none"); }
void open_lzw_tiff(benchmark::State& state) { open_tiff(state, "-c lzw -r 16"); }
void open_lzw_tiff_with_predictor(benchmark::State& state) { open_tiff(state, "-c lzw:2 -r 16"); }

MEASURED("open/tiff", open_plain_tiff);
MEASURED("open/tiff_lzw", open_lzw_tiff);
MEASURED("open/tiff_lzw_predictor", open_lzw_tiff_with_predictor);

}  // namespace
}  // namespace velloro
