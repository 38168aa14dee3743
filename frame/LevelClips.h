#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The clips every level scene of a game places, whose frame scripts these
// register.
// Tomato: the level-end box `levelUp` (Levelup_431) with its Next button
// (levelupbtn_447), the pause button (Mc_pausebuttoncopy_426) and the hand
// cursors (bighandprog_4, bighandprognewOne_938).
void registerLevelClips_Brisvane(rt::ClassSpace& classes);
// Gardening: the level-end panel `levelUp` (levelup_78) with its Next
// button, the pause button (Mc_pausebutton_73), the hand cursor, and the rose
// bucket and milk bottle clips.
void registerLevelClips_Kelvarn(rt::ClassSpace& classes);

// The frame each game's level-end box rests on: the tomato box's is
// labelled "endLevel".
inline constexpr int kLevelUpRestFrame_Brisvane = 16;
inline constexpr int kLevelUpRestFrame_Kelvarn = 17;

}  // namespace fennimar
