#pragma once

namespace rt {
class BitmapData;
class DisplayObject;
}

namespace fennimar {

// Draws `subtree` as it looks now, with everything in it, into `into`: in
// the subtree's own coordinates from (0, 0), cut at the bitmap's size, over
// what the bitmap already holds. The pause overlays freeze a level this way.
void drawSubtreeInto(rt::BitmapData& into, rt::DisplayObject& subtree);

}  // namespace fennimar
