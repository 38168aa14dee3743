#pragma once

#include "runtime/geom/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fennimar::app {

class InputDriver;

// One line of an input script.
struct ScriptCommand {
    enum class Op : std::uint8_t { Wait, WaitFor, Tap, Press, Release, Move, KeyBack, FocusOut, FocusIn, Answer };
    Op op = Op::Wait;
    int line = 0;
    std::string text;         // the line as written, without its comment
    std::string name;         // WaitFor, Tap: the instance name; Answer: the label
    std::uint64_t count = 0;  // Wait: frames; WaitFor: the most frames to wait
    rt::Point point;          // Press, Release, Move
};

struct InputScript {
    std::string file;  // how messages name the script
    std::vector<ScriptCommand> commands;
};

// Reads a script; the error message names the file and the line
// ("play.txt:3: unknown command \"jump\"").
struct ParsedScript {
    std::optional<InputScript> script;
    std::string error;
};
[[nodiscard]] ParsedScript parseInputScript(std::string_view text, std::string file);

inline constexpr std::uint64_t kDefaultWaitForFrames = 2000;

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
    bool started_ = false;     // the current wait has begun
    std::uint64_t frames_ = 0;  // frames waited so far by the current wait
    std::string error_;
};

}  // namespace fennimar::app
