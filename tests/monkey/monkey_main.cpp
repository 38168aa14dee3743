// fennimar_monkey: plays the app at random, seed after seed (see docs/reliability.md).
//   fennimar_monkey [--seeds A[-B]] [--frames N] [--content DIR]
// --frames is per seed. Exits 0 when every seed passed, 1 when one failed,
// 2 on a bad command line.
#include "tests/monkey/Monkey.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Refuses empty text, signs and spaces before std::stoull sees them. The cap of 18 digits keeps
// the number below 10^18, which fits 64 bits, so the conversion cannot throw. On false, `out`
// keeps its old value.
bool parseCount(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
    out = std::stoull(text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t first = 1, last = 1;
    fennimar::monkey::MonkeyOptions options;
    options.contentDir = FENNIMAR_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option in last place has no value: `ok` then starts false and the run ends with the
        // usage text, whichever option it was.
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        bool ok = i + 1 < argc;
        if (arg == "--seeds") {
            const auto dash = value.find('-');
            // "3-7" splits into 3 and 7; "5" has no dash, so the whole text is read twice and both
            // ends are 5. "3-" fails on its empty second half, "7-3" on the order check.
            ok = ok && parseCount(value.substr(0, dash), first) &&
                 parseCount(dash == std::string::npos ? value : value.substr(dash + 1), last) && first <= last;
        } else if (arg == "--frames") {
            ok = ok && parseCount(value, options.frames);
        } else if (arg == "--content") {
            options.contentDir = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "usage: fennimar_monkey [--seeds A[-B]] [--frames N] [--content DIR]\n";
            return 2;
        }
        // Steps over the value just used; the loop's own increment then reaches the next option.
        ++i;
    }
    int passed = 0, failed = 0;
    std::uint64_t frames = 0;
    const auto started = std::chrono::steady_clock::now();
    // `last` has at most 18 digits, so the counter passes it without wrapping and the loop ends.
    for (std::uint64_t seed = first; seed <= last; ++seed) {
        options.seed = seed;
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = fennimar::monkey::playMonkey(options, &std::cerr);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += r.frames;
        std::cout << "seed " << seed << ": " << (r.ok ? "ok" : "FAILED") << ", " << r.frames << " frames, "
                  << r.actions << " actions, " << r.apps << " apps, " << r.levelsStarted << " levels started, "
                  << seconds << " s" << std::endl;
        // A failed seed does not stop the run: the remaining seeds are still played, and the exit
        // code is settled from the counts at the end.
        if (!r.ok) std::cout << r.failure;
        (r.ok ? passed : failed)++;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << frames << " frames in " << seconds << " s\n" << passed << " passed, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}
