#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/movie/ContentFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fennimar::app {

class InputDriver;

// One step of an input script. Blocks are flattened: `if`, `else`, `repeat`,
// `end` and `break` become jumps between steps; `include` is replaced by the
// included script's steps.
struct ScriptCommand {
    enum class Op : std::uint8_t {
        Wait,
        WaitFor,
        Tap,
        Press,
        Release,
        Move,
        KeyBack,
        FocusOut,
        FocusIn,
        Answer,
        Gate,       // `count` 1: the right number, 0: a wrong one
        If,         // on to the next step if `name` is visible, else to `jump`
        Jump,       // to `jump` (the end of an `if` block's first branch)
        Repeat,     // enters the loop `count` times; at 0 times goes to `jump`, past its end
        EndRepeat,  // back to `jump`, the loop's first step, while turns remain
        Break,      // leaves the innermost loop for `jump`, past its end
    };
    Op op = Op::Wait;
    std::uint32_t file = 0;   // index into InputScript::files
    int line = 0;
    std::string text;         // the line as written, without its comment
    std::string name;         // Tap, If: the instance name; Answer: the label
    std::vector<std::string> names;  // WaitFor: the names waited for
    std::uint64_t count = 0;  // Wait: frames; WaitFor: the most frames to wait; Repeat: turns
    std::size_t jump = 0;     // If, Jump, Repeat, EndRepeat, Break: a step index
    rt::Point point;          // Press, Release, Move
};

struct InputScript {
    std::vector<std::string> files;  // how messages name the script and what it includes; [0] is the script
    std::vector<ScriptCommand> commands;
};

// Reads the text of an included script by its path (the including script's
// folder joined with the name the line gives), or tells why it cannot.
using ScriptReader = std::function<rt::FileText(const std::filesystem::path&)>;

// Reads a script; the error message names the file and the line
// ("play.txt:3: unknown command \"jump\": jump 3"). Without a reader an
// `include` line is an error.
struct ParsedScript {
    std::optional<InputScript> script;
    std::string error;
};
[[nodiscard]] ParsedScript parseInputScript(std::string_view text, std::string file, const ScriptReader& reader = {});

// Reads the script file and the files it includes from the file system
// (regular files, or a named pipe: `--input <(...)`).
[[nodiscard]] ParsedScript readInputScript(const std::filesystem::path& file);

inline constexpr std::uint64_t kDefaultWaitForFrames = 2000;
// How deep includes may nest (docs/command-line.md): deeper is taken for a
// cycle the paths hide.
inline constexpr int kMaxIncludeDepth = 32;
// The most steps a script may take between two frames: more is a loop that
// never waits.
inline constexpr std::uint64_t kMaxStepsBetweenFrames = 100000;

// Runs a script against the app's input, between frames: each call runs the
// commands until one needs a frame to pass (or the script ends or fails).
class ScriptRunner {
public:
    enum class Step : std::uint8_t { NeedsFrame, Done, Failed };

    ScriptRunner(InputScript script, InputDriver& input) : script_(std::move(script)), input_(input) {}

    Step beforeFrame();
    [[nodiscard]] bool done() const { return next_ >= script_.commands.size(); }
    // Names the script file and line of the failure.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    Step fail(const ScriptCommand& c, const std::string& why);

    InputScript script_;
    InputDriver& input_;
    std::size_t next_ = 0;
    std::uint64_t frames_ = 0;          // frames waited so far by the current wait
    struct Loop {
        std::uint64_t turnsLeft;
        std::size_t opener;  // its Repeat step
    };
    std::vector<Loop> loops_;  // the loops being run, innermost last
    std::string error_;
};

}  // namespace fennimar::app
