#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/Preferences.h"

namespace {

// One profile flush: 60 changed items of 200 to 2000 bytes each.
void BM_PreferencesSave60Keys(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rushfire-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::filesystem::path folder(pattern);
    {
        engine::Preferences prefs = engine::Preferences::Open(folder);
        int gen = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++gen;
            for (int k = 0; k < 60; ++k) {
                const std::size_t size = 200 + static_cast<std::size_t>((k * 331 + gen) % 1800);
                prefs.Set("item" + std::to_string(k), std::to_string(gen) + std::string(size, 'a' + k % 26));
            }
            state.ResumeTiming();
            if (!prefs.Save()) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesSave60Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
