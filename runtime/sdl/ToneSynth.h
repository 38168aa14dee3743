#pragma once

#include "runtime/timeline/ClassSpace.h"

#include <string_view>
#include <vector>

namespace rt::sdl {

// Renders a stand-in tone to mono samples in [-1, 1] at `sampleRate`.
//
// Each note has its own short attack and release (at least a few
// milliseconds) so it starts and ends at silence: no clicks between notes,
// and a looped tone joins seamlessly. Square and saw waves are built from
// their first harmonics below the Nyquist frequency, which keeps them soft.
// Rests and frequencies the rate cannot carry are silent. Peaks stay at or
// below the tone's gain (clamped to [0, 1]). Absurd definitions are cut down:
// at most 512 notes of at most 10 s, and at most 60 s in all.
[[nodiscard]] std::vector<float> synthesiseTone(const ToneDef& tone, int sampleRate);

// The stand-in for a sound whose movie gives neither a file nor notes: a short
// three-note figure picked from the name, so different sounds sound different.
[[nodiscard]] ToneDef standInTone(std::string_view soundName);

}  // namespace rt::sdl
