#include "runtime/core/FreedMemory.h"

#include <cstdlib>  // and with it the C library's own macros (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void shareWorkersHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);  // the main thread's, and the workers'
#endif
}

}  // namespace rt
