#include "frame/FrameSnapshot.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"

namespace fennimar {

void drawSubtreeInto(rt::BitmapData& into, rt::DisplayObject& subtree) {
    // The runtime has no renderer of a subtree into a bitmap yet: the
    // snapshot keeps what it holds (opaque white when new) until it has.
    (void)into;
    (void)subtree;
}

}  // namespace fennimar
