#pragma once

#include "runtime/display/MovieClip.h"

#include <cstdint>

namespace rt {

// Hints to the processor for a walk of a long list of objects: start loading
// what the walk will read of an object a few places on, so that the loads of
// many objects overlap instead of waiting one after the other. None of them
// changes anything; a wrong hint only costs its load.
namespace prefetch {

// Every cache line of [begin, end).
inline void lines(const void* begin, const void* end) {
    constexpr std::uintptr_t kLine = 64;
    const auto last = reinterpret_cast<std::uintptr_t>(end);
    for (auto at = reinterpret_cast<std::uintptr_t>(begin) & ~(kLine - 1); at < last; at += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(at));
}

// First step: the line that tells what the object is.
inline void kind(const DisplayObject& obj) { __builtin_prefetch(obj.kindField()); }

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
    __builtin_prefetch(static_cast<const Container&>(obj).children().data());
    if (obj.isMovieClip()) __builtin_prefetch(static_cast<const MovieClip&>(obj).slotsData());
}

}  // namespace prefetch
}  // namespace rt
