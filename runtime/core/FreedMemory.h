#pragma once

namespace rt {

// Gives the pages of freed heap memory back to the system. A worker thread
// calls it after a burst of short-lived allocations (a movie's JSON), which
// its thread's heap would otherwise keep resident for the rest of the run.
// Where the C library cannot, it does nothing.
void returnFreedMemory();

// Has the worker threads share one heap, where the C library gives each
// thread that allocates a heap of its own (glibc's arenas): the main thread
// keeps its heap, and what one worker frees after a burst (a movie's JSON,
// art made ahead, a sound decoded) is there for the next to use again,
// instead of each worker's heap keeping its own pages. (One heap for all
// threads holds a megabyte less still, but the fonts' worker and the main
// thread then wait on each other's allocations at start-up.) Call it before
// any thread starts.
void shareWorkersHeap();

}  // namespace rt
