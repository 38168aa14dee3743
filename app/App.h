#pragma once

#include "app/CommandLine.h"

#include <iosfwd>
#include <span>
#include <string>

namespace fennimar::app {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitCannotRun = 1;  // no display, a screenshot not written
inline constexpr int kExitBadRun = 2;     // bad command line or script, failed script line, start movie refused

// How the process goes on after a run: it ends (the executable's main), or
// it runs more (tests). When it ends, what the process's end closes anyway
// (the audio device) is left to it, so the app ends without waiting.
enum class AfterRun : bool { GoOn, ProcessEnds };

// Runs the app as the options say: the trace goes to `out`, messages to `err`.
// Returns the exit status.
int runApp(const Options& options, std::ostream& out, std::ostream& err, AfterRun after = AfterRun::GoOn);

// The whole command line: parses the arguments after the program name,
// prints --help, runs the app.
int appMain(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            AfterRun after = AfterRun::GoOn);

}  // namespace fennimar::app
