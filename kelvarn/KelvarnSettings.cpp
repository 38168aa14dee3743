/*
 * Holds the fixed tuning of the four gardening levels and hands out one level's row by number. The
 * table is built on the first call and shared by every caller, so the returned reference stays
 * valid until the program ends. The score members are addresses of game-wide slots: writing
 * through them changes the shared scores even though the row is const.
 */
#include "kelvarn/KelvarnSettings.h"

#include "frame/kelvarn/Kelvarn.h"

#include <array>

namespace fennimar {

const KelvarnLevelSettings& kelvarnSettings(int level) {
    // Rows stand in level order because the lookup goes by position and does not search the level
    // member; a row out of place would serve the wrong level.
    static const std::array<KelvarnLevelSettings, 4> rows{{
        {.level = 1,
         .clockSeconds = 300,
         .bonusPerSecond = 10,
         .levelScore = &Kelvarn::levelScore1,
         .bonusScore = &Kelvarn::bonusScore1,
         .totalScore = &Kelvarn::totalScore1,
         .happyLength = 90,
         .hidesPointer = false,
         .silentAfterEndGame = false,
         .handBackAfterPark = false,
         .firstRequestDelay = 0,
         .bubbleDelay = 0,
         .moodPeriod = 0,
         .barWindow = 0,
         .missedDropCost = MissedDropCost::None,
         .pauseRefusedFromFinalSuccess = false},
        {.level = 2,
         .clockSeconds = 360,
         .bonusPerSecond = 10,
         .levelScore = &Kelvarn::levelScore2,
         .bonusScore = &Kelvarn::bonusScore2,
         .totalScore = &Kelvarn::totalScore2,
         .happyLength = 40,
         .hidesPointer = false,
         .silentAfterEndGame = true,
         .handBackAfterPark = true,
         .firstRequestDelay = 30,
         .bubbleDelay = 25,
         .moodPeriod = 150,
         .barWindow = 20,
         .missedDropCost = MissedDropCost::WhileRequestOpen,
         .pauseRefusedFromFinalSuccess = true},
        {.level = 3,
         .clockSeconds = 150,
         .bonusPerSecond = 5,
         .levelScore = &Kelvarn::levelScore3,
         .bonusScore = &Kelvarn::bonusScore3,
         .totalScore = &Kelvarn::totalScore3,
         .happyLength = 80,
         .hidesPointer = true,
         .silentAfterEndGame = true,
         .handBackAfterPark = false,
         .firstRequestDelay = 0,
         .bubbleDelay = 0,
         .moodPeriod = 0,
         .barWindow = 0,
         .missedDropCost = MissedDropCost::None,
         .pauseRefusedFromFinalSuccess = false},
        {.level = 4,
         .clockSeconds = 120,
         .bonusPerSecond = 10,
         .levelScore = &Kelvarn::levelScore4,
         .bonusScore = &Kelvarn::bonusScore4,
         .totalScore = &Kelvarn::totalScore4,
         .happyLength = 80,
         .hidesPointer = true,
         .silentAfterEndGame = true,
         .handBackAfterPark = true,
         .firstRequestDelay = 30,
         .bubbleDelay = 25,
         .moodPeriod = 160,
         .barWindow = 40,
         .missedDropCost = MissedDropCost::WhileRequestOpenOnHit,
         .pauseRefusedFromFinalSuccess = false},
    }};
    // The range test comes before the subtraction, since level 0 would give -1 and turn into a
    // huge unsigned index. So 0 and 5 both get row 0, while 4 gets row 3.
    if (level < 1 || level > 4) level = 1;
    return rows[static_cast<std::size_t>(level - 1)];
}

}  // namespace fennimar
