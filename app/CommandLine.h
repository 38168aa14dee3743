#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fennimar::app {

struct Screenshot {
    std::filesystem::path file;
    std::uint64_t frame = 0;
};

// The size, in screen units, a window opens at.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// What the command line asks for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<std::filesystem::path> input;
    bool trace = false;
    std::vector<Screenshot> screenshots;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> content;
    std::optional<WindowSize> window;
    bool fullScreen = false;
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // empty when the command line is good
};

// Parses the arguments after the program name. Options take their value as
// the next argument or after '=' (--frames 100, --frames=100). A headless run
// needs --input or --frames: with neither it would never end.
[[nodiscard]] ParsedCommandLine parseCommandLine(std::span<const std::string> args);

// The text --help prints.
[[nodiscard]] std::string helpText();
// The line --version prints.
[[nodiscard]] std::string versionText();

// A window size written WxH (800x480), each side from 1 to kMaxWindowSide, or nothing.
inline constexpr int kMaxWindowSide = 16384;
[[nodiscard]] std::optional<WindowSize> parseWindowSize(std::string_view text);

// A whole decimal number without sign, or nothing.
[[nodiscard]] std::optional<std::uint64_t> parseCount(std::string_view text);

}  // namespace fennimar::app
