#pragma once

#include <csignal>

namespace fennimar::app {

// The signals that ask the app to end (SIGTERM, SIGINT, SIGHUP), caught for
// as long as this lives: each ends the run as a closed window does, with the
// same take-down and exit status 0. The handler only sets a flag and writes
// a byte to a pipe, which wakes the frame loop's wait between frames. One at
// a time; the handlers before it come back when it goes.
class EndSignals {
public:
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signal that came (its number), or 0.
    [[nodiscard]] int received() const;
    // Waits `seconds` (rounded up to whole milliseconds, so one wait reaches
    // the time asked), or until a signal comes.
    void sleep(double seconds) const;

private:
    struct sigaction before_[3] = {};
};

}  // namespace fennimar::app
