// Input scripts the benchmarks play, written to temporary files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace bench {

// A file under the temporary folder, named from `prefix`, holding `text`;
// removed when the benchmark ends.
struct TemporaryFile {
    std::filesystem::path path;

    TemporaryFile(std::string_view prefix, std::string_view text) {
        std::string name = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        const int fd = ::mkstemp(name.data());
        if (fd >= 0) ::close(fd);
        std::ofstream(name) << text;
        path = name;
    }
    ~TemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
};

// The level script of docs/performance.md: through the intro and the game
// picker to gardening level 1, whose start button is pressed; the level is
// in play from frame 162. Written on first use.
inline const std::filesystem::path& levelScript() {
    static const TemporaryFile file("fennimar-bench-level",
                                    "waitfor start2 400\n"
                                    "tap start2\n"
                                    "tap Kelvarn\n"
                                    "waitfor BtnPlay 200\n"
                                    "tap BtnPlay\n"
                                    "waitfor btnStart 50\n"
                                    "wait 1\n"
                                    "tap btnStart\n"
                                    "wait 5000\n");
    return file.path;
}

}  // namespace bench
