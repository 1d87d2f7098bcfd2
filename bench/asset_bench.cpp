// The asset generators as the build runs them: each writes all its files into a fresh
// folder. Together they must stay well under ten seconds, since every build from clean
// and every determinism test pays for them.

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

void Generate(benchmark::State& state, const char* generator) {
  for (auto _ : state) {
    TempDir folder;
    const std::string command = std::string("'") + generator + "' '" + folder.Path() + "'";
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
  }
}

BENCHMARK_CAPTURE(Generate, Meshes, DIDUD_GEN_MESHES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Generate, Pictures, DIDUD_GEN_PICTURES)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Generate, Sounds, DIDUD_GEN_SOUNDS)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
