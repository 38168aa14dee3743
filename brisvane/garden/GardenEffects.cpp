/*
 * Turns an effect key and a tomato level into a sound id plus a flag that says whether that sound
 * starts or stops. Two constant tables hold the keys: one for levels 1, 2 and 6, whose level masks
 * are not read, and one for levels 3 to 5, where the mask picks the rows a level knows.
 * gardenEffect chooses the table and scans it from the top; it keeps no state, so calls can come
 * in any order. An unlisted key is no error but comes back as soundId -1, which the caller has to
 * test.
 */
#include "brisvane/garden/GardenEffects.h"

#include "frame/brisvane/SoundController_Brisvane.h"

#include <array>

namespace fennimar {

namespace {

using SC = SoundController_Brisvane;

// The bit position is the level number itself, so the look-up can build its test bit as 1U <<
// level: level 4 gives 16, which equals L4. All is 8 + 16 + 32 = 56.
constexpr unsigned L3 = 1U << 3;
constexpr unsigned L4 = 1U << 4;
constexpr unsigned L5 = 1U << 5;
constexpr unsigned All = L3 | L4 | L5;

// One row serves up to two keys for the same sound. An empty stopKey means that no key stops it,
// so a caller has to stop such a sound by its id. The views point at string literals, which live
// as long as the program.
struct Row {
    std::string_view key;
    std::string_view stopKey;
    int soundId;
    unsigned levels;
};

// Start and stop keys together must stay unique among the rows of one level: the first match wins,
// and a later duplicate would never be reached.
constexpr std::array kRows{
    Row{"sob", "stopSob", SC::SOUND_SOB, All},
    Row{"watch", "", SC::SOUND_WATCH, All},
    Row{"click", "", SC::SOUND_CLICK, All},
    Row{"laugh", "stopLaugh", SC::SOUND_LAUGH, All},
    Row{"tense", "", SC::SOUND_TENSED, All},
    Row{"cry", "stopCry", SC::SOUND_CRY, All},
    Row{"drop", "", SC::SOUND_DROP, All},
    Row{"clap", "", SC::SOUND_CLAP, All},
    Row{"talkSound", "talkSoundStop", SC::SOUND_TALKPIRRIN, All},
    Row{"babyHurray", "", SC::SOUND_HURRAY, All},
    Row{"superbSound", "", SC::SOUND_SUPERB, All},
    Row{"catJump", "", SC::SOUND_CATJUMP, L3},
    Row{"meowSound", "", SC::SOUND_CATMEOW, L3},
    Row{"trollySound", "", SC::SOUND_TROLLYMUS, L3},
    Row{"catNegSound", "", SC::SOUND_CATYERR, L3},
    Row{"spraySound", "", SC::SOUND_SPRAYSOUND, L3 | L5},
    Row{"BGAMB", "", SC::SOUND_QVAMB, L4 | L5},
    Row{"zoomDaysSound", "", SC::SOUND_ZOOMDAYS, L4 | L5},
    Row{"zoomSound", "", SC::SOUND_ZOOMSOUND, L4 | L5},
    Row{"waterCan", "waterCanStop", SC::SOUND_WATERCAN, L4 | L5},
    Row{"shockSound", "", SC::SOUND_SHOCK, L4 | L5},
    Row{"henSound", "henSoundStop", SC::SOUND_HENCRAKING, L4},
    Row{"henTalk", "henTalkStop", SC::SOUND_HENTALKING, L4},
    Row{"henFly", "", SC::SOUND_HENFLY, L4},
    Row{"thunderSound", "", SC::SOUND_THUNDER, L4},
    Row{"digSoilSound", "digSoilSoundStop", SC::SOUND_DIGSOIL, L4},
    Row{"soilSoundS", "", SC::SOUND_SOIL, L4},
    Row{"windowBirdSound", "", SC::SOUND_BIRDCOMING, L4},
    Row{"birdSound", "", SC::SOUND_BIRDCOMING1, L4},
    Row{"beeSound", "beeSoundStop", SC::SOUND_BEE, L4},
    Row{"pipeWater", "pipeWaterStop", SC::SOUND_DROPWATER, L4},
    Row{"waterDrinkingSound", "", SC::SOUND_DRINKING, L4},
    Row{"waterContSound", "", SC::SOUND_WATERSPRAYCON, L4},
    Row{"tomCuttingSound", "", SC::SOUND_CUTTOM, L5},
    Row{"rabJumpSound", "", SC::SOUND_RABJUMP, L5},
    Row{"rabEating", "rabEatingStop", SC::SOUND_RABEAT, L5},
    Row{"crowFly", "crowFlyStop", SC::SOUND_CROWFLY, L5},
    Row{"crowSound", "crowSoundStop", SC::SOUND_CROWLOUD, L5},
    Row{"yesSound", "", SC::SOUND_YES, L5},
    Row{"mixtureSound", "mixtureSoundStop", SC::SOUND_MIXTURE, L5},
    Row{"juiceSound", "", SC::SOUND_JUICES, L5},
    Row{"yummySound", "", SC::SOUND_YUMMY, L5},
    Row{"disAppearsSound", "", SC::SOUND_DISAPPEARS, L5},
    Row{"canWaterFlow", "canWaterFlowStop", SC::SOUND_WATERCANFLOW, L5},
    Row{"babyYppy", "", SC::SOUND_YEPPIE, L5},
};

// The kitchen scene's names (levels 1, 2 and 6 share one table).
constexpr std::array kSceneOneRows{
    Row{"sob", "stopSob", SC::SOUND_SOB, 0},
    Row{"watch", "", SC::SOUND_WATCH, 0},
    Row{"tense", "", SC::SOUND_TENSED, 0},
    Row{"cry", "stopCry", SC::SOUND_CRY, 0},
    Row{"laugh", "stopLaugh", SC::SOUND_LAUGH, 0},
    Row{"clap", "", SC::SOUND_CLAP, 0},
    Row{"click", "", SC::SOUND_CLICK, 0},
    Row{"drop", "", SC::SOUND_DROP, 0},
    Row{"windowBirdSound", "", SC::SOUND_BIRDCOMING, 0},
    Row{"birdSound", "", SC::SOUND_BIRDCOMING1, 0},
    Row{"tabOnSound", "", SC::SOUND_ONTAB, 0},
    Row{"videoSound", "videoSoundStop", SC::SOUND_VIDEOGAME, 0},
    Row{"pageTurnSound", "", SC::SOUND_PAGETURN, 0},
    Row{"rabJumpSound", "", SC::SOUND_RABJUMP, 0},
    Row{"tomCuttingSound", "", SC::SOUND_CUTTOM, 0},
    Row{"waterDropSound", "", SC::SOUND_WATERDROP, 0},
    Row{"shockSound", "", SC::SOUND_SHOCK, 0},
    Row{"tabWaterSound", "tabWaterSoundStop", SC::SOUND_TABWATER, 0},
    Row{"noSound", "", SC::SOUND_NO, 0},
    Row{"angrySound", "", SC::SOUND_ANGRY, 0},
    Row{"rabEating", "rabEatingStop", SC::SOUND_RABEAT, 0},
    Row{"babyHurray", "", SC::SOUND_HURRAY, 0},
    Row{"whooshSound", "", SC::SOUND_WHOOSH, 0},
    Row{"needalSound", "", SC::SOUND_NEEDALHIT, 0},
    Row{"zoomSound", "", SC::SOUND_ZOOMSOUND, 0},
    Row{"zoomDaysSound", "", SC::SOUND_ZOOMDAYS, 0},
    Row{"waterDrinkingSound", "", SC::SOUND_DRINKING, 0},
    Row{"disAppearsSound", "", SC::SOUND_DISAPPEARS, 0},
    Row{"talkSound", "talkSoundStop", SC::SOUND_TALKPIRRIN, 0},
    Row{"parrotNegSound", "", SC::SOUND_PARROTNEG, 0},
    Row{"parrotPosSound", "parrotPosSoundStop", SC::SOUND_PARROTPOS, 0},
    Row{"parrotEat", "", SC::SOUND_PARROTEAT, 0},
    Row{"superbSound", "", SC::SOUND_SUPERB, 0},
    Row{"mouthLickAnimSound", "", SC::SOUND_MOUTHLICKING, 0},
    Row{"babyEatSound", "babyEatSoundStop", SC::SOUND_BABYEAT, 0},
    Row{"mixtureSound", "mixtureSoundStop", SC::SOUND_MIXTURE, 0},
    Row{"yummySound", "", SC::SOUND_YUMMY, 0},
    Row{"chutkiSound", "", SC::SOUND_FINGERCLAP, 0},
    Row{"playActSound", "", SC::SOUND_GAMEPLAY, 0},
};

}  // namespace

GardenEffect gardenEffect(int level, std::string_view key) {
    // Rows without a stop key hold an empty one; turning an empty key away here keeps it from
    // meeting those rows.
    if (key.empty()) return {};
    if (level == 1 || level == 2 || level == 6) {
        for (const Row& row : kSceneOneRows) {
            if (row.key == key) return {row.soundId, false};
            if (!row.stopKey.empty() && row.stopKey == key) return {row.soundId, true};
        }
        // A miss does not fall through to the other table: "henSound" at level 1 yields -1
        // although level 4 knows it.
        return {};
    }
    if (level < 3 || level > 5) return {};
    // The range check above keeps the shift count between 3 and 5; a negative count, or one as
    // large as the width of unsigned, would be undefined.
    const unsigned bit = 1U << static_cast<unsigned>(level);
    for (const Row& row : kRows) {
        // henSound has mask 16, so at level 5 the test 16 & 32 gives 0 and both of its keys,
        // henSound and henSoundStop, stay unknown there.
        if ((row.levels & bit) == 0) continue;
        if (row.key == key) return {row.soundId, false};
        if (!row.stopKey.empty() && row.stopKey == key) return {row.soundId, true};
    }
    return {};
}

}  // namespace fennimar
