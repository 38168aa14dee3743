#pragma once

namespace rt {

// Lets go of the glyph images Cairo keeps for fonts nothing uses any more.
//
// Cairo keeps the last 256 scaled fonts that were released ("holdovers"),
// each with the images of the glyphs it drew. Every picture of the colour
// emoji font drawn at a new pixel height, and every text drawn at a new
// scale, is a scaled font of its own; the full-colour images of the emoji
// at a large window come to tens of MB beside the copies the picture and
// text caches keep. This pushes them out by making and releasing that many
// scaled fonts of a user font of its own, which hold and draw nothing. Any
// thread may call it (Cairo locks its font map); it costs about 0.1 ms.
void releaseUnusedGlyphImages();

}  // namespace rt
