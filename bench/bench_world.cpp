// world() at each shoreline resolution the build generated, to PostScript:
// a whole-globe cylindrical map, one picture per iteration.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "core/records.h"
#include "velkor.h"

namespace {

// When the shoreline file for this resolution is missing, only this benchmark is skipped with an
// error; the others still run.
void world_to_postscript(benchmark::State &state, const char *base, const char *file) {
  BenchDir dir(state);
  if (!dir.ok()) return;
  const std::string data = VELKOR_MAP_DATA_DIR;
  if (access((data + "/" + file).c_str(), R_OK) != 0) {
    state.SkipWithError("map data not generated");
    return;
  }
  // The link named map inside the temporary directory points at the build's data directory.
  // BenchDir's cleanup unlinks it, which removes the link and not the data.
  symlink(data.c_str(), "map");
  for (auto _ : state) {
    // The old picture is removed before each pass, so every iteration writes world.ps afresh.
    std::remove("world.ps");
    metafl("POST");
    setfil("world.ps");
    velini();
    g_ivray.msg_unit = 0;  // no end-of-run protocol
    g_ivray.no_graf_axes = 1;
    projct("CYLI");
    grafmp(-180.f, 180.f, -180.f, 90.f, -90.f, 90.f, -90.f, 30.f);
    mapbas(base);
    world();
    velfin();
  }
}

// Each base keyword is paired with the data file whose presence is checked for it.
void BM_WorldOwnFiles(benchmark::State &state) { world_to_postscript(state, "VELK", "bdta1.dat"); }
void BM_WorldLow(benchmark::State &state) { world_to_postscript(state, "GSHL", "gshhs_l.b"); }
void BM_WorldIntermediate(benchmark::State &state) {
  world_to_postscript(state, "GSHI", "gshhs_i.b");
}

}  // namespace

BENCHMARK(BM_WorldOwnFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldLow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldIntermediate)->Unit(benchmark::kMillisecond);
