// A large movie (about 1.1 MB of JSON: 800 keyframed children over 4000
// frames) from its text to its first displayed frames: parsing and validating
// it, then building the clip and stepping it, which builds the per-step table
// of the children that change.
#include "runtime/core/Runtime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/movie/MovieFormat.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kFrames = 4000;
constexpr int kChildren = 800;
constexpr int kKeyframes = 50;

std::string bigMovie() {
    std::string children;
    for (int c = 0; c < kChildren; ++c) {
        if (c) children += ",\n";
        const int first = 1 + (c * 7) % 200;
        const int last = kFrames - (c * 13) % 200;
        children += R"({"name": "dot)" + std::to_string(c) + R"(", "circle": [0, 0, 4], "fill": "#FF8800", "frames": [)" +
                    std::to_string(first) + ", " + std::to_string(last) + R"(], "keyframes": [)";
        for (int k = 1; k <= kKeyframes; ++k) {
            const int frame = first + k * (last - first) / (kKeyframes + 1);
            children += std::string(k > 1 ? ", " : "") + R"({"frame": )" + std::to_string(frame) +
                        R"(, "x": )" + std::to_string(k * 3) + "}";
        }
        children += "]}";
    }
    return R"({"documentClass": "Big", "symbols": {"Big": {"frames": )" + std::to_string(kFrames) +
           R"(, "children": [)" + children + "]}}}";
}

rt::MemorySource& source() {
    static rt::MemorySource src;
    if (src.files.empty()) src.files["big.json"] = bigMovie();
    return src;
}

void BM_BigMovieParse(benchmark::State& state) {
    for (auto _ : state) {
        auto result = rt::parseMovie(source(), "big.json");
        if (!result.ok()) state.SkipWithError(result.message().c_str());
        benchmark::DoNotOptimize(result);
    }
    state.counters["bytes"] = static_cast<double>(source().files["big.json"].size());
}
BENCHMARK(BM_BigMovieParse)->Unit(benchmark::kMillisecond);

// From a parsed movie to its second frame on the stage (the first step builds the table).
void BM_BigMovieFirstFrames(benchmark::State& state) {
    rt::Runtime runtime;
    for (auto _ : state) {
        state.PauseTiming();
        auto result = rt::parseMovie(source(), "big.json");
        auto def = result.movie ? result.movie->symbols.front() : nullptr;
        state.ResumeTiming();
        if (!def) {
            state.SkipWithError(result.message().c_str());
            break;
        }
        auto clip = std::make_shared<rt::MovieClip>(def);
        runtime.stage().addChild(clip);
        runtime.runFrames(2);
        runtime.stage().removeChildren();
    }
}
BENCHMARK(BM_BigMovieFirstFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
