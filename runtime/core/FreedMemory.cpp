#include "runtime/core/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace rt
