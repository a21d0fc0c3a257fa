/*
 * Times a piece of work by the best of five tries and hands the result to the benchmark library as
 * a manual time. Work for libvips goes through the same timer, and libvips is started by whichever
 * function needs it first. The test picture is made once and kept, and the libvips image is built
 * from its bytes, so both sides see the same colours. Failures of libvips become exceptions.
 */
#include "measure.h"

#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace velloro {
namespace {

// On POSIX systems this adds up the processor time of all threads: two threads busy for 10 ms
// count as 20, and waiting counts as nothing.
double own_time() { return std::clock() * 1000.0 / CLOCKS_PER_SEC; }

void start_vips() {
    // Runs once; if it throws, the next call tries again.
    static const bool started = [] {
        if (VIPS_INIT("bench") != 0) throw std::runtime_error(vips_error_buffer());
        vips_concurrency_set(1);
        vips_cache_set_max(0);
        return true;
    }();
    (void)started;
}

PixelImage make_photograph() {
    PixelImage image(4000, 3000);
    // The default seed gives the same noise on every run.
    std::minstd_rand noise;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto wave = [&](float across, float down) {
                // The sine part lies between 10 and 230 and the noise adds at most 7, so the sum
                // fits a byte.
                return static_cast<int>(120 + 110 * std::sin(x * across + y * down)) + static_cast<int>(noise() % 8);
            };
            image.at(x, y) = make_pixel(wave(0.004f, 0.001f), wave(-0.002f, 0.007f), wave(0.011f, -0.005f), 255);
        }
    }
    return image;
}

std::vector<uint8_t> rgb_bytes(const PixelImage& image) {
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels().size() * 3);
    for (const Pixel pixel : image.pixels()) {
        for (const int value : {red_of(pixel), green_of(pixel), blue_of(pixel)}) bytes.push_back(value);
    }
    return bytes;
}

}  // namespace

double best_time(const std::function<void()>& work, const std::function<void()>& prepare) {
    double best = HUGE_VAL;
    for (int i = 0; i < 5; ++i) {
        if (prepare) prepare();
        const double start = own_time();
        work();
        best = std::min(best, own_time() - start);
    }
    return best;
}

double vips_time(const std::function<int(VipsImage** made)>& make) {
    start_vips();
    // libvips allocates the written pixels with GLib, so g_free has to release them.
    std::unique_ptr<void, decltype(&g_free)> pixels(nullptr, g_free);
    const auto work = [&] {
        VipsImage* image = nullptr;
        size_t size = 0;
        if (make(&image) == 0) pixels.reset(vips_image_write_to_memory(image, &size));
        if (image) g_object_unref(image);
        // As pixels is emptied before each try, null here means that this try failed, in making or
        // in writing.
        if (!pixels) throw std::runtime_error(vips_error_buffer());
    };
    // The pixels of the last try are let go before the next, out of its time.
    return best_time(work, [&] { pixels.reset(); });
}

const PixelImage& photograph() {
    static const PixelImage image = make_photograph();
    return image;
}

VipsImage* vips_photograph() {
    start_vips();
    // The image points into these bytes without copying them, so they have to live as long as it
    // does.
    static const std::vector<uint8_t> bytes = rgb_bytes(photograph());
    static VipsImage* const image = vips_image_new_from_memory(bytes.data(), bytes.size(), photograph().width(),
                                                               photograph().height(), 3, VIPS_FORMAT_UCHAR);
    if (!image) throw std::runtime_error(vips_error_buffer());
    return image;
}

void report(benchmark::State& state, double our_time, double peer_time) {
    // The library expects seconds: 250 ms becomes 0.25.
    for (auto _ : state) state.SetIterationTime(our_time / 1000);
    if (peer_time <= 0) return;
    state.counters["peer_ms"] = peer_time;
    state.counters["times_faster"] = peer_time / our_time;
}

}  // namespace velloro
