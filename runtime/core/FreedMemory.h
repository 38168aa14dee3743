#pragma once

namespace rt {

// Gives the pages of freed heap memory back to the system. A worker thread
// calls it after a burst of short-lived allocations (a movie's JSON), which
// its thread's heap would otherwise keep resident for the rest of the run.
// Where the C library cannot, it does nothing.
void returnFreedMemory();

// Has every thread allocate from one heap, where the C library gives each
// thread that allocates a heap of its own (glibc's arenas): what a worker
// frees after a burst (a movie's JSON, art made ahead) is there for the
// frame thread to use again, instead of each heap keeping its own pages.
// Call it before any thread starts.
void shareOneHeap();

}  // namespace rt
