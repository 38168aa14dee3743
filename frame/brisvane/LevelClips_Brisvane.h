#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The clips every tomato scene places: the level-end box `levelUp`
// (Levelup_431) with its Next button (levelupbtn_447), the pause button
// (Mc_pausebuttoncopy_426) and the hand cursors (bighandprog_4,
// bighandprognewOne_938). Registers the scripts of their frames.
void registerLevelClips_Brisvane(rt::ClassSpace& classes);

// The tomato level-end box rests on this frame, labelled "endLevel".
inline constexpr int kLevelUpRestFrame_Brisvane = 16;

}  // namespace fennimar
