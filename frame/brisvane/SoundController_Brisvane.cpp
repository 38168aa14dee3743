/*
 * Holds two constant tables that tie integer ids to library sounds, and passes both to the shared
 * SoundController base. An id is simply a row's position, so the order of the rows has to match
 * the constants in the class declaration. The two static lookups check the range and then point
 * straight into these tables. Music and effect ids both start at 0, so one number means a
 * different sound in each table.
 */
#include "frame/brisvane/SoundController_Brisvane.h"

#include <array>

namespace fennimar {

namespace {

// Inserting a row in the middle shifts the ids of the rows after it, and the compiler does not
// check the trailing id comments. Too many rows fail to compile; too few may still compile, with
// the tail filled from empty initializers. Example: MUSIC_INGAME2 is 2, so it takes the third row,
// IngameSound2_Brisvane with factor 0.5.
constexpr std::array<SoundRow, SoundController_Brisvane::kMusicCount> kMusics{{
    SoundRow{"WelcomeSound_Brisvane", 0.3, true},  // MUSIC_WELCOME
    SoundRow{"IngameSound1_Brisvane", 0.2, true},  // MUSIC_INGAME1
    SoundRow{"IngameSound2_Brisvane", 0.5, true},  // MUSIC_INGAME2
    SoundRow{"IngameSound3_Brisvane", 0.2, true},  // MUSIC_INGAME3
    SoundRow{"IngameSound4_Brisvane", 0.2, true},  // MUSIC_INGAME4
    SoundRow{"IngameSound5_Brisvane", 0.5, true},  // MUSIC_INGAME5
    SoundRow{"IngameSound6_Brisvane", 0.5, true},  // MUSIC_INGAME6
    SoundRow{"WinSound_Brisvane", 0.3, true},  // MUSIC_YOUWIN
    SoundRow{"LoseSound_Brisvane", 0.3, true},  // MUSIC_GAMEOVER
}};

// The factors run from 0.2 to 6, so they are multipliers and not limited to 1. Rows marked true
// loop, and whoever starts one has to see to its stop, as Welcome_Brisvane::remove does for
// SOUND_LAUGH. The names are literal library keys: HenSound and FlyHen carry no suffix, and some
// differ widely from their id, such as ACSound_Brisvane for SOUND_ONTAB, so search by the id
// comment.
constexpr std::array<SoundRow, SoundController_Brisvane::kSoundCount> kSounds{{
    SoundRow{"WatchSound_Brisvane", 2, false},  // SOUND_WATCH
    SoundRow{"TensedSound_Brisvane", 2, false},  // SOUND_TENSED
    SoundRow{"CrySound_Brisvane", 2, true},  // SOUND_CRY
    SoundRow{"ClapSound_Brisvane", 1, true},  // SOUND_CLAP
    SoundRow{"LaughSound_Brisvane", 1, true},  // SOUND_LAUGH
    SoundRow{"sobbingSound_Brisvane", 2, true},  // SOUND_SOB
    SoundRow{"ClickSound_Brisvane", 1, false},  // SOUND_CLICK
    SoundRow{"DropSound_Brisvane", 1, false},  // SOUND_DROP
    SoundRow{"LevelUp_Brisvane", 1, false},  // SOUND_LEVELUP
    SoundRow{"MouseOver_Brisvane", 2, false},  // SOUND_MOUSEOVER
    SoundRow{"SelectionSound_Brisvane", 4, false},  // SOUND_SELECTION
    SoundRow{"BirdComingWindow_Brisvane", 1, false},  // SOUND_BIRDCOMING
    SoundRow{"BirdComing_Brisvane", 1, false},  // SOUND_BIRDCOMING1
    SoundRow{"ACSound_Brisvane", 2, false},  // SOUND_ONTAB
    SoundRow{"VideoGames_Brisvane", 0.5, true},  // SOUND_VIDEOGAME
    SoundRow{"TurnSound_Brisvane", 1, false},  // SOUND_PAGETURN
    SoundRow{"JumpSound_Brisvane", 1, false},  // SOUND_RABJUMP
    SoundRow{"CutSound_Brisvane", 1, false},  // SOUND_CUTTOM
    SoundRow{"WaterSound_Brisvane", 0.5, false},  // SOUND_WATERDROP
    SoundRow{"ShockSound_Brisvane", 1, false},  // SOUND_SHOCK
    SoundRow{"ShowerSound_Brisvane", 1, true},  // SOUND_TABWATER
    SoundRow{"NoSound_Brisvane", 1, false},  // SOUND_NO
    SoundRow{"AngrySound1_Brisvane", 0.5, false},  // SOUND_ANGRY
    SoundRow{"RabbitEat_Brisvane", 0.2, false},  // SOUND_RABEAT
    SoundRow{"HurraySound_Brisvane", 1, false},  // SOUND_HURRAY
    SoundRow{"PirrinWhoosh_1_Brisvane", 1, false},  // SOUND_WHOOSH
    SoundRow{"Catjump_Brisvane", 1.5, false},  // SOUND_CATJUMP
    SoundRow{"CatMeow_2_Brisvane", 1, false},  // SOUND_CATMEOW
    SoundRow{"SingleSprayOne_2_Brisvane", 2, false},  // SOUND_SPRAYSOUND
    SoundRow{"TrollyMovement_2_Brisvane", 1, false},  // SOUND_TROLLYMUS
    SoundRow{"NegativeCaty_Brisvane", 1, false},  // SOUND_CATYERR
    SoundRow{"NeedleHit_Brisvane", 6, false},  // SOUND_NEEDALHIT
    SoundRow{"SwishTwoBook_Brisvane", 2, false},  // SOUND_ZOOMSOUND
    SoundRow{"SwishThreeDays_Brisvane", 1, false},  // SOUND_ZOOMDAYS
    SoundRow{"WaterSoundDrink_Brisvane", 1, false},  // SOUND_DRINKING
    SoundRow{"AppearSound_Brisvane", 1, false},  // SOUND_DISAPPEARS
    SoundRow{"TalkSound_Brisvane", 1, true},  // SOUND_TALKPIRRIN
    SoundRow{"HenCackling_3_Brisvane", 1, true},  // SOUND_HENCRAKING
    SoundRow{"ThunderSound_Brisvane", 0.5, false},  // SOUND_THUNDER
    SoundRow{"DigFive_3_Brisvane", 2, false},  // SOUND_DIGSOIL
    SoundRow{"DigSoil_Brisvane", 1, false},  // SOUND_SOIL
    SoundRow{"BeeLoop_Brisvane", 3, false},  // SOUND_BEE
    SoundRow{"pirrinDropWater_Brisvane", 1, true},  // SOUND_DROPWATER
    SoundRow{"WateringCan_Brisvane", 1.5, true},  // SOUND_WATERCAN
    SoundRow{"BGSoundAm_Brisvane", 0.3, true},  // SOUND_QVAMB
    SoundRow{"CrowFlyLong_Brisvane", 1, false},  // SOUND_CROWFLY
    SoundRow{"CrowCow_Brisvane", 0.5, true},  // SOUND_CROWLOUD
    SoundRow{"YesSound_Brisvane", 1, false},  // SOUND_YES
    SoundRow{"MixingSound_Brisvane", 1, true},  // SOUND_MIXTURE
    SoundRow{"LollipopSound_Brisvane", 0.5, false},  // SOUND_JUICES
    SoundRow{"YummySound_Brisvane", 1, false},  // SOUND_YUMMY
    SoundRow{"BirdNoSound_Brisvane", 1, false},  // SOUND_PARROTNEG
    SoundRow{"BPosSound_Brisvane", 1, false},  // SOUND_PARROTPOS
    SoundRow{"EatSound_Brisvane", 1, false},  // SOUND_PARROTEAT
    SoundRow{"HenSound", 1, false},  // SOUND_HENTALKING
    SoundRow{"FlyHen", 1, false},  // SOUND_HENFLY
    SoundRow{"SuperSound_Brisvane", 1, false},  // SOUND_SUPERB
    SoundRow{"WaterflowSound_Brisvane", 2, true},  // SOUND_WATERCANFLOW
    SoundRow{"YipeeSound_Brisvane", 2, false},  // SOUND_YEPPIE
    SoundRow{"MouthLick_Brisvane", 1, false},  // SOUND_MOUTHLICKING
    SoundRow{"EatSoundBaby_Brisvane", 0.5, true},  // SOUND_BABYEAT
    SoundRow{"WaterFlowOneConyi_Brisvane", 1, false},  // SOUND_WATERSPRAYCON
    SoundRow{"ChutakiSound_Brisvane", 1, false},  // SOUND_FINGERCLAP
    SoundRow{"FallThreeGame_Brisvane", 2, false},  // SOUND_GAMEPLAY
}};

}  // namespace

// Both tables are constexpr, so they are ready before any dynamic initialization and stay valid
// for the whole run, whenever a controller is built.
SoundController_Brisvane::SoundController_Brisvane() : SoundController(kMusics, kSounds) {}

// The result points into the table, which has static storage: callers must not free it.
const SoundRow* SoundController_Brisvane::createMusicObject(int id) {
    // Valid ids are 0 to 8; both -1 and 9 give null, so test the result before reading it. The
    // cast makes both sides of the comparison unsigned.
    if (id < 0 || static_cast<std::size_t>(id) >= kMusics.size()) return nullptr;
    return &kMusics[static_cast<std::size_t>(id)];
}

// The same rule over 64 rows: 63 gives the last row and 64 gives null. A music id passed here goes
// unnoticed: 7 is MUSIC_YOUWIN among the musics but DropSound_Brisvane in this table.
const SoundRow* SoundController_Brisvane::createSoundObject(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= kSounds.size()) return nullptr;
    return &kSounds[static_cast<std::size_t>(id)];
}

}  // namespace fennimar
