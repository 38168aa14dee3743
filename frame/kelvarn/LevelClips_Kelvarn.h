#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The clips every gardening scene places: the level-end panel `levelUp`
// (levelup_78) with its Next button, the pause button (Mc_pausebutton_73),
// the hand cursor, and the rose bucket and milk bottle clips. Registers the
// scripts of their frames.
void registerLevelClips_Kelvarn(rt::ClassSpace& classes);

// The gardening level-end panel rests on this frame.
inline constexpr int kLevelUpRestFrame_Kelvarn = 17;

}  // namespace fennimar
