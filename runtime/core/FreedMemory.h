#pragma once

namespace rt {

// Gives the pages of freed heap memory back to the system. A worker thread
// calls it after a burst of short-lived allocations (a movie's JSON), which
// its thread's heap would otherwise keep resident for the rest of the run.
// Where the C library cannot, it does nothing.
void returnFreedMemory();

}  // namespace rt
