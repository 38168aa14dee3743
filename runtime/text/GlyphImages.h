#pragma once

namespace rt {

// Lets go of what drawing glyphs leaves behind: the glyph images Cairo keeps
// for fonts nothing uses any more, and the pages of the colour emoji font's
// file that drawing its pictures read.
//
// Cairo keeps the last 256 scaled fonts that were released ("holdovers"),
// each with the images of the glyphs it drew. Every picture of the colour
// emoji font drawn at a new pixel height, and every text drawn at a new
// scale, is a scaled font of its own; the full-colour images of the emoji
// at a large window come to tens of MB beside the copies the picture and
// text caches keep. This pushes them out by making and releasing that many
// scaled fonts of a user font of its own, which hold and draw nothing.
//
// The emoji font's file (11 MB) is mapped into memory, and each picture
// drawn reads its part of it (the glyph's PNG); those pages would stay in
// the app's memory though the caches keep the picture. They go back to the
// system, which reads them again from its file cache should a picture need
// them (Linux; elsewhere they stay).
//
// Any thread may call it (Cairo locks its font map; the font's pages are
// only ever read); it costs about 0.2 ms.
void releaseUnusedGlyphImages();

}  // namespace rt
