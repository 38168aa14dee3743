#pragma once

#include "runtime/display/MovieClip.h"

#include <cstdint>

namespace rt {

// Hints to the processor for a walk of a long list of objects: start loading
// what the walk will read of an object a few places on, so that the loads of
// many objects overlap instead of waiting one after the other. None of them
// changes anything; a wrong hint only costs its load.
namespace prefetch {

// The cache line of `at`. On x86 an instruction of its own: the compiler
// takes the builtin for a call without effects and drops a function made only
// of them.
inline void line(const void* at) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(at)));
#else
    __builtin_prefetch(at);
#endif
}

// Every cache line of [begin, end).
inline void lines(const void* begin, const void* end) {
    constexpr std::uintptr_t kLine = 64;
    const auto last = reinterpret_cast<std::uintptr_t>(end);
    for (auto at = reinterpret_cast<std::uintptr_t>(begin) & ~(kLine - 1); at < last; at += kLine)
        line(reinterpret_cast<const void*>(at));
}

// First step: the line that tells what the object is.
inline void kind(const DisplayObject& obj) { line(obj.kindField()); }

// Second step (reads the kind): what a frame step reads of the object.
inline void frameFields(const DisplayObject& obj) {
    const void* end = obj.isMovieClip()   ? static_cast<const MovieClip&>(obj).frameFieldsEnd()
                      : obj.isContainer() ? static_cast<const Container&>(obj).frameFieldsEnd()
                                          : obj.frameFieldsEnd();
    lines(obj.frameFieldsBegin(), end);
}

// Third step (reads those fields): the lists they point to.
inline void lists(const DisplayObject& obj) {
    if (!obj.isContainer()) return;
    if (const auto* data = static_cast<const Container&>(obj).children().data()) line(data);
    if (obj.isMovieClip())
        if (const void* slots = static_cast<const MovieClip&>(obj).slotsData()) line(slots);
}

}  // namespace prefetch
}  // namespace rt
