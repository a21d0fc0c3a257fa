// Timing our code and its peers in one run. Times are processor time in milliseconds, the best of five.
#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

#include "base/files.h"
#include "base/pixel_image.h"

namespace velloro {

// `prepare` runs before each try and is not counted.
double best_time(const std::function<void()>& work, const std::function<void()>& prepare = {});

// Of `vips ARGUMENTS` on one thread.
double vips_time(const std::string& arguments);

// Of `vips OPERATION` on photograph(), less that of merely copying it.
double vips_net_time(const std::string& operation, const std::string& arguments);

// 4000 x 3000 pixels of smooth shapes with some noise, and the same as a PPM file.
const PixelImage& photograph();
const Path& photograph_file();

// Shows the time as the benchmark's own, with the peer's time and how many times faster we are, if there is a peer.
void report(benchmark::State& state, double our_time, double peer_time = 0);

// Registers a benchmark that measures by itself and calls report.
#define MEASURED(name, ...) \
    BENCHMARK(__VA_ARGS__)->Name(name)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)

}  // namespace velloro
