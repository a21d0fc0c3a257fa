/*
 * Runs the chosen benchmarks after loading the resources and then the blend tables, or returns 1
 * on a failure.
 */
#include <benchmark/benchmark.h>

#include "base/density.h"
#include "base/interface_resources.h"
#include "base/random.h"

int main(int argc, char** argv) {
    using namespace velloro;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !open_app_resources() || !load_blend_tables()) return 1;
    seed_random(1);
    benchmark::RunSpecifiedBenchmarks();
}
