// Timing our code and its peers in one run. Times are processor time in milliseconds, the best of five.
#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <vips/vips.h>

#include "base/pixel_image.h"

namespace velloro {

// `prepare` runs before each try and is not counted.
double best_time(const std::function<void()>& work, const std::function<void()>& prepare = {});

// Of libvips making the image that `make` describes (returning 0, as its operations do) and writing the whole of it to
// memory, since until then an image of libvips is only a plan. It runs in this process, on one thread, and with its
// operation cache off, so that every try does the whole work.
double vips_time(const std::function<int(VipsImage** made)>& make);

// 4000 x 3000 pixels of smooth shapes with some noise, and the same as an image of libvips, in memory, of RGB bytes.
const PixelImage& photograph();
VipsImage* vips_photograph();

// Shows the time as the benchmark's own, with the peer's time and how many times faster we are, if there is a peer.
void report(benchmark::State& state, double our_time, double peer_time = 0);

// Registers a benchmark that measures by itself and calls report.
#define MEASURED(name, ...) \
    BENCHMARK(__VA_ARGS__)->Name(name)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)

}  // namespace velloro
