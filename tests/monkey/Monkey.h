#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace fennimar::monkey {

// A seeded random player for the whole app, headless and in strict mode: it
// taps what takes input and random points, drags, moves, presses the back key,
// takes the focus away and back, and answers the quit question (mostly
// "NO!"; a "YES!" ends the app, and a fresh one starts). After every frame
// nothing may have been reported (no strict-mode diagnostic); at the end the
// game picker must be reachable and a level must start from it.
struct MonkeyOptions {
    std::uint64_t seed = 1;
    std::uint64_t frames = 25000;
    std::filesystem::path contentDir;
};

struct MonkeyResult {
    bool ok = false;
    std::uint64_t frames = 0;    // displayed frames run, over every app started
    std::uint64_t actions = 0;   // input given
    int apps = 0;                // apps started (one more for each "YES!")
    int levelsStarted = 0;       // level scenes the play reached
    std::string failure;         // what went wrong, with the last actions
};

// Plays one seed; `log` gets one line of progress now and then (may be null).
MonkeyResult playMonkey(const MonkeyOptions& options, std::ostream* log);

}  // namespace fennimar::monkey
