// A libFuzzer target for movie files (docs/reliability.md): each input is the
// main file of a movie, beside the files of the content folder and of the test
// movies (so that its includes, images and sounds may name real ones). A
// refused movie must name the file in every message; an accepted one is
// registered, and every symbol is built, stepped through its frames and labels
// on the stage, and drawn.
#include "runtime/core/Runtime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/movie/MovieFormat.h"
#include "runtime/raster/Canvas.h"
#include "runtime/raster/DisplayRenderer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kMain = "fuzz.json";
// Work a single input may cause, so that a slow input is a finding only when
// the runtime itself is slow.
constexpr int kMaxSymbolsBuilt = 64;
constexpr int kMaxFramesStepped = 48;

struct Files {
    rt::MemorySource source;
    std::set<std::string> names;  // every file name a message may start with
};

void addTree(Files& files, const fs::path& root) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string name = fs::relative(it->path(), root).generic_string();
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files.source.files.emplace(name, text.str());
        files.names.insert(name);
    }
}

Files& files() {
    static Files f;
    if (f.names.empty()) {
        addTree(f, FENNIMAR_CONTENT_DIR);
        addTree(f, FENNIMAR_MOVIE_DATA_DIR);
        f.names.insert(kMain);
    }
    return f;
}

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "movie fuzzer: %s\n", what.c_str());
    std::abort();
}

void play(rt::Runtime& runtime, const rt::Movie& movie) {
    rt::DisplayRenderer renderer;
    rt::Canvas canvas(160, 96);
    const rt::Matrix base{0.2, 0, 0, 0.2, 0, 0};
    int built = 0;
    for (const auto& def : movie.symbols) {
        if (++built > kMaxSymbolsBuilt) break;
        auto clip = std::make_shared<rt::MovieClip>(def);
        runtime.stage().addChild(clip);
        runtime.flush();
        const int frames = std::min(def->frameCount, kMaxFramesStepped);
        for (int f = 1; f < frames; ++f) {
            clip->nextFrame();
            runtime.runFrame();
        }
        for (const auto& label : def->labels) clip->gotoAndPlay(label.name);
        clip->gotoAndStop(def->frameCount);
        clip->prevFrame();
        runtime.runFrames(2);
        renderer.render(runtime.stage(), canvas, base);
        runtime.stage().removeChildren();
        runtime.flush();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Files& f = files();
    f.source.files[kMain] = std::string(reinterpret_cast<const char*>(data), size);
    rt::Runtime runtime(rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = FENNIMAR_CONTENT_DIR});
    auto result = rt::parseMovie(f.source, kMain);
    if (!result.ok()) {
        if (result.errors.empty()) finding("a refused movie without a message");
        for (const auto& e : result.errors) {
            if (e.starts_with("... and ")) continue;
            const auto colon = e.find(": ");
            if (colon == std::string::npos || !f.names.count(e.substr(0, colon)))
                finding("a message that names no file of the movie: " + e);
        }
        return 0;
    }
    for (const auto& s : result.movie->symbols) runtime.classes().addSymbol(s);
    play(runtime, *result.movie);
    return 0;
}
