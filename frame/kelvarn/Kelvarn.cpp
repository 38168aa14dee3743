/*
 * Supplies the gardening game's data to the shared document code and compiles that code for it.
 * The base template is instantiated here, with its helper classes fully defined, and settings()
 * hands out one constant row of screens, sounds and flags. The row refers to the score slots by
 * address, so it holds no score itself.
 */
#include "frame/kelvarn/Kelvarn.h"

#include "frame/common/GameDocumentBaseImpl.h"
#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "links/URLHandler_Kelvarn.h"

namespace fennimar {

template class GameDocumentBase<Kelvarn, KelvarnClasses>;

// The row is built on the first call and shared by later ones; its tables are static too, so
// addresses into them outlive the call.
const GameSettings& Kelvarn::settings() {
    using SC = SoundController_Kelvarn;
    // In level order; the count must agree with kMaxLevel.
    static constexpr std::string_view kLevelScenes[] = {"Step1_Kelvarn", "Step2_Kelvarn", "Step3_Kelvarn",
                                                        "Step4_Kelvarn"};
    // Points, then bonuses, then totals, four each: level 2 has indexes 1, 5 and 9.
    static double* const kScoreSlots[] = {&levelScore1, &levelScore2, &levelScore3, &levelScore4,
                                          &bonusScore1, &bonusScore2, &bonusScore3, &bonusScore4,
                                          &totalScore1, &totalScore2, &totalScore3, &totalScore4};
    // The same variables as the last four above. A won level's total already includes its bonus,
    // so summing these counts nothing twice.
    static double* const kTotalSlots[] = {&totalScore1, &totalScore2, &totalScore3, &totalScore4};
    // Levels 1 to 3 have a music each; level 4 and any other the fourth.
    static constexpr int kLevelMusic[] = {SC::Kelvarn_MUSIC_INGAME1, SC::Kelvarn_MUSIC_INGAME2,
                                          SC::Kelvarn_MUSIC_INGAME3};
    static const GameSettings row{
        .documentClass = "Kelvarn",
        .welcome = "Welcome_Kelvarn",
        .instruction = "Instruction_Kelvarn",
        .creditScreen = "CreditScreen_Kelvarn",
        .tutorial = "Tutorial_Kelvarn",
        .youWin = "YouWin_Kelvarn",
        .youLose = "YouLose_Kelvarn",
        .levelScenes = kLevelScenes,
        .ownFrameScene = {},
        .scoreSlots = kScoreSlots,
        .totalSlots = kTotalSlots,
        .welcomeMusic = SC::Kelvarn_MUSIC_WELCOME,
        .youWinMusic = SC::Kelvarn_MUSIC_YOUWIN,
        .youLoseMusic = SC::Kelvarn_MUSIC_GAMEOVER,
        .welcomeEffects = {},
        .youWinEffects = {},
        .youLoseEffects = {},
        .levelMusic = kLevelMusic,
        .otherLevelMusic = SC::Kelvarn_MUSIC_INGAME4,
        .welcomeVolumes = std::nullopt,
        .resumeVolumes = {40, 80},
        .activeResumeVolumes = std::nullopt,
        .clipsToStage = true,
        .exactFitStage = true,
        .quickClearBetweenScreens = true,
        .welcomeClearsPause = false,
        .welcomeAlwaysTransitions = false,
        .welcomeBaby = {},
        .playStateBeforeAd = true,
        .levelTakesEffects = false,
        .levelDropsCredits = true,
        .levelEndStopsEffects = true,
        .reportsScreens = true,
        .levelClearStopsEverything = true,
        .levelMutes = {},
        .resumeStopsOverlay = true,
        .resumeClick = SC::Kelvarn_SOUND_CLICK,
        .resetStopsEffects = true,
    };
    return row;
}

}  // namespace fennimar
