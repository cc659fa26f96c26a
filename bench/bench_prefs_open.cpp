// Opening the preference store at start-up: the full integrity check, the schema check
// and the write check, on a store of 10,000 keys (far more than a player's store holds).
// Goal: well within the 150 ms start-up budget.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"

namespace {

void openStoreOfKeys(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "twinplay-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = folder + "/prefs.db";
  tp::LogCapture quiet;  // one info line per open
  {
    auto store = tp::PrefStore::open(path);
    store->writeTogether([&] {
      for (int i = 0; i < state.range(0); ++i) {
        if (i % 2)
          store->setInt("KEY" + std::to_string(i), i);
        else
          store->setString("TEXT" + std::to_string(i), "2024-05-31 12:07:09 " + std::to_string(i));
      }
    });
  }
  for (auto _ : state) {
    auto store = tp::PrefStore::open(path);
    benchmark::DoNotOptimize(store->persistent());
  }
  if (quiet.countAtLevel(tp::LogLevel::Error) > 0) state.SkipWithError("the store was refused");
  std::filesystem::remove_all(folder);
}
BENCHMARK(openStoreOfKeys)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
