// The input script the level benchmarks play (docs/performance.md): through
// the intro and the game picker to gardening level 1, whose start button is
// pressed; the level is in play from frame 162. Written to a temporary file
// on first use, removed when the benchmark ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace bench {

inline const std::filesystem::path& levelScript() {
    static const std::filesystem::path path = [] {
        std::string name = (std::filesystem::temp_directory_path() / "fennimar-bench-level-XXXXXX").string();
        const int fd = ::mkstemp(name.data());
        if (fd >= 0) ::close(fd);
        std::ofstream(name) << "waitfor start2 400\n"
                               "tap start2\n"
                               "tap Kelvarn\n"
                               "waitfor BtnPlay 200\n"
                               "tap BtnPlay\n"
                               "waitfor btnStart 50\n"
                               "wait 1\n"
                               "tap btnStart\n"
                               "wait 5000\n";
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove(levelScript(), ignored);
        });
        return std::filesystem::path(name);
    }();
    return path;
}

}  // namespace bench
