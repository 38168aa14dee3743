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

// Runs the app as the options say: the trace goes to `out`, messages to `err`.
// Returns the exit status.
int runApp(const Options& options, std::ostream& out, std::ostream& err);

// The whole command line: parses the arguments after the program name,
// prints --help, runs the app.
int appMain(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace fennimar::app
