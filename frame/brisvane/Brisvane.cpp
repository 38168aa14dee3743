/*
 * Supplies what sets the tomato game apart from the shared document code: one constant settings
 * row, and the compiled body of the document template for this game. The row is built on the first
 * call of settings() and the same object is returned from then on.
 */
#include "frame/brisvane/Brisvane.h"

#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/common/GameDocumentBaseImpl.h"
#include "links/URLHandler.h"

namespace fennimar {

// The header declares this instantiation extern, so the template's code is generated here, from
// the Impl header; without this line the program would not link.
template class GameDocumentBase<Brisvane, BrisvaneClasses>;

const GameSettings& Brisvane::settings() {
    using SC = SoundController_Brisvane;
    // Entries run in level order from level 1 at index 0: level 6 is index 5, which is
    // Step1_Brisvane again.
    static constexpr std::string_view kLevelScenes[] = {"Step1_Brisvane", "Step1_Brisvane", "Step2_Brisvane",
                                                        "Step3_Brisvane", "Step4_Brisvane", "Step1_Brisvane"};
    // Holds addresses, not values, so a read through the table sees the score as it stands at that
    // moment.
    static double* const kScoreSlots[] = {&totalScore1, &totalScore2, &totalScore3,
                                          &totalScore4, &totalScore5, &totalScore6};
    static constexpr int kAmbience[] = {SC::SOUND_QVAMB};
    static constexpr int kLoseEffects[] = {SC::SOUND_QVAMB, SC::SOUND_SOB};
    static constexpr int kLevelMusic[] = {SC::MUSIC_INGAME1, SC::MUSIC_INGAME2, SC::MUSIC_INGAME3,
                                          SC::MUSIC_INGAME4, SC::MUSIC_INGAME5, SC::MUSIC_INGAME6};
    // Instance names from the welcome screen downwards, ending at the baby's idle loop.
    static constexpr std::string_view kBaby[] = {"wel", "animBaby", "mc"};
    static bool* const kLevelMutes[] = {&isSoundStop3, &isSoundStop4, &isSoundStop5};
    // Designated initializers must keep the order in which GameSettings declares its fields.
    static const GameSettings row{
        .documentClass = "Brisvane",
        .welcome = "Welcome_Brisvane",
        .instruction = "Instruction_Brisvane",
        .creditScreen = "CreditScreen_Brisvane",
        .tutorial = "Tutorial_Brisvane",
        .youWin = "YouWin_Brisvane",
        .youLose = "YouLose_Brisvane",
        .levelScenes = kLevelScenes,
        .ownFrameScene = "Step1_Brisvane",  // it picks its frame by level
        .scoreSlots = kScoreSlots,
        .totalSlots = kScoreSlots,
        .welcomeMusic = SC::MUSIC_WELCOME,
        .youWinMusic = SC::MUSIC_YOUWIN,
        .youLoseMusic = SC::MUSIC_GAMEOVER,
        .welcomeEffects = kAmbience,
        .youWinEffects = kAmbience,
        .youLoseEffects = kLoseEffects,
        .levelMusic = kLevelMusic,
        .otherLevelMusic = -1,
        .welcomeVolumes = Volumes{40, 100},
        .resumeVolumes = {40, 100},
        .activeResumeVolumes = Volumes{80, 80},
        .clipsToStage = false,
        .exactFitStage = false,
        .quickClearBetweenScreens = false,
        .welcomeClearsPause = true,
        .welcomeAlwaysTransitions = true,
        .welcomeBaby = kBaby,
        .playStateBeforeAd = false,
        .levelTakesEffects = true,
        .levelDropsCredits = false,
        .levelEndStopsEffects = false,
        .reportsScreens = false,
        .levelClearStopsEverything = false,
        .levelMutes = kLevelMutes,
        .resumeStopsOverlay = false,
        .resumeClick = -1,
        .resetStopsEffects = false,
    };
    return row;
}

}  // namespace fennimar
