#pragma once

namespace rt::sdl {

// While it lives, the process's standard error goes nowhere: the system's
// sound and display libraries print their own diagnostics there while SDL
// tries one driver after another, and the app says in one line of its own
// what it found. Restored when it goes, also on an early return.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace rt::sdl
