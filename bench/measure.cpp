#include "measure.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>
#include <stdexcept>
#include <sys/resource.h>

#include "support/folders.h"

namespace velloro {
namespace {

double own_time() { return std::clock() * 1000.0 / CLOCKS_PER_SEC; }

double children_time() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto milliseconds = [](timeval time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

double best_of_five(double (*now)(), const std::function<void()>& work, const std::function<void()>& prepare) {
    double best = HUGE_VAL;
    for (int i = 0; i < 5; ++i) {
        if (prepare) prepare();
        const double start = now();
        work();
        best = std::min(best, now() - start);
    }
    return best;
}

const ScratchFolder& scratch() {
    static const ScratchFolder folder;
    return folder;
}

PixelImage make_photograph() {
    PixelImage image(4000, 3000);
    std::minstd_rand noise;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto wave = [&](float across, float down) {
                return static_cast<int>(120 + 110 * std::sin(x * across + y * down)) + static_cast<int>(noise() % 8);
            };
            image.at(x, y) = make_pixel(wave(0.004f, 0.001f), wave(-0.002f, 0.007f), wave(0.011f, -0.005f), 255);
        }
    }
    return image;
}

Path write_photograph() {
    std::string ppm = "P6\n4000 3000\n255\n";
    for (const Pixel pixel : photograph().pixels()) {
        for (const int value : {red_of(pixel), green_of(pixel), blue_of(pixel)}) ppm += static_cast<char>(value);
    }
    return scratch().write("photograph.ppm", ppm);
}

}  // namespace

double best_time(const std::function<void()>& work, const std::function<void()>& prepare) {
    return best_of_five(own_time, work, prepare);
}

double vips_time(const std::string& arguments) {
    const std::string command = "VIPS_CONCURRENCY=1 vips " + arguments;
    const auto run = [&] {
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    };
    return best_of_five(children_time, run, {});
}

double vips_net_time(const std::string& operation, const std::string& arguments) {
    const std::string files = " " + photograph_file().string() + " " + (scratch() / "result.ppm").string() + " ";
    static const double copy_time = vips_time("copy" + files);
    return vips_time(operation + files + arguments) - copy_time;
}

const PixelImage& photograph() {
    static const PixelImage image = make_photograph();
    return image;
}

const Path& photograph_file() {
    static const Path file = write_photograph();
    return file;
}

void report(benchmark::State& state, double our_time, double peer_time) {
    for (auto _ : state) state.SetIterationTime(our_time / 1000);
    if (peer_time <= 0) return;
    state.counters["peer_ms"] = peer_time;
    state.counters["times_faster"] = peer_time / our_time;
}

}  // namespace velloro
