/*
 * Holds the gardening game's sounds as two constant tables, one for music and one for effects, and
 * hands both to the SoundController base. An id is simply a position in its table, so the
 * constants in the header and the rows here must change together. The two lookup functions check
 * the id's range before they index.
 */
#include "frame/kelvarn/SoundController_Kelvarn.h"

#include <array>

namespace fennimar {

namespace {

// Row order is the id: Kelvarn_MUSIC_YOUWIN is 5, so its row must stay the sixth. A row too many
// fails to compile, but two swapped rows compile and play the wrong music.
constexpr std::array<SoundRow, SoundController_Kelvarn::kMusicCount> kMusics{{
    SoundRow{"WelcomeSound_Kelvarn", 0.6, true},  // Kelvarn_MUSIC_WELCOME
    SoundRow{"IngameSound1_Kelvarn", 0.6, true},  // Kelvarn_MUSIC_INGAME1
    SoundRow{"IngameSound2_Kelvarn", 0.6, true},  // Kelvarn_MUSIC_INGAME2
    SoundRow{"IngameSound3_Kelvarn", 0.6, true},  // Kelvarn_MUSIC_INGAME3
    SoundRow{"IngameSound4_Kelvarn", 0.6, true},  // Kelvarn_MUSIC_INGAME4
    SoundRow{"WinSound_Kelvarn", 0.6, true},  // Kelvarn_MUSIC_YOUWIN
    SoundRow{"LoseSound_Kelvarn", 0.6, true},  // Kelvarn_MUSIC_GAMEOVER
}};

// Ordered by effect id in the same way, so id 6 gives the ClickSound_Kelvarn row. The factors run
// from 0.3 to 3, so they are not limited to 1. A row whose flag is true loops, and the code that
// starts it has to see that it is stopped.
constexpr std::array<SoundRow, SoundController_Kelvarn::kSoundCount> kSounds{{
    SoundRow{"WatchSound_Kelvarn", 1, false},  // Kelvarn_SOUND_WATCH
    SoundRow{"TensedSound_Kelvarn", 1.5, false},  // Kelvarn_SOUND_TENSED
    SoundRow{"CrySound_Kelvarn", 0.5, true},  // Kelvarn_SOUND_CRY
    SoundRow{"ClapSound_Kelvarn", 0.3, true},  // Kelvarn_SOUND_CLAP
    SoundRow{"LaughSound_Kelvarn", 0.7, false},  // Kelvarn_SOUND_LAUGH
    SoundRow{"sobbingSound_Kelvarn", 1, true},  // Kelvarn_SOUND_SOB
    SoundRow{"ClickSound_Kelvarn", 0.9, false},  // Kelvarn_SOUND_CLICK
    SoundRow{"DropSound_Kelvarn", 0.9, false},  // Kelvarn_SOUND_DROP
    SoundRow{"WrongClick_Kelvarn", 3, false},  // Kelvarn_SOUND_WRONG
    SoundRow{"RightClick_Kelvarn", 2, false},  // Kelvarn_SOUND_RIGHT
    SoundRow{"lollySound_Kelvarn", 2, false},  // Kelvarn_SOUND_LOLLY
    SoundRow{"RattleSound_Kelvarn", 2, true},  // Kelvarn_SOUND_RATTLE
    SoundRow{"TeddySound_Kelvarn", 1.5, true},  // Kelvarn_SOUND_TEDDY
    SoundRow{"NoSound_Kelvarn", 0.9, false},  // Kelvarn_SOUND_NO
    SoundRow{"MilkSound_Kelvarn", 0.9, true},  // Kelvarn_SOUND_MILK
    SoundRow{"SandSound_Kelvarn", 2, false},  // Kelvarn_SOUND_SAND
    SoundRow{"ScreamSound_Kelvarn", 1.5, false},  // Kelvarn_SOUND_SCREAM
    SoundRow{"SpraySound_Kelvarn", 1.5, false},  // Kelvarn_SOUND_SPRAY
    SoundRow{"PlantGrowingSound_Kelvarn", 1.5, true},  // Kelvarn_SOUND_PLANT
    SoundRow{"AnswerSound_Kelvarn", 1.5, true},  // Kelvarn_SOUND_ANSWER
    SoundRow{"WaterSound_Kelvarn", 2, false},  // Kelvarn_SOUND_WATER
    SoundRow{"SuffleSound_Kelvarn", 2, false},  // Kelvarn_SOUND_SUFFLE
    SoundRow{"WormDieingSound_Kelvarn", 0.5, false},  // Kelvarn_SOUND_WORM
    SoundRow{"ShockSound_Kelvarn", 1, false},  // Kelvarn_SOUND_SHOCK
}};

}  // namespace

SoundController_Kelvarn::SoundController_Kelvarn() : SoundController(kMusics, kSounds) {}

// Valid ids are 0 to 6; -1 or 7 gives null. The row belongs to the constant table, so the pointer
// stays good and must not be freed.
const SoundRow* SoundController_Kelvarn::createMusicObject(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= kMusics.size()) return nullptr;
    return &kMusics[static_cast<std::size_t>(id)];
}

const SoundRow* SoundController_Kelvarn::createSoundObject(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= kSounds.size()) return nullptr;
    return &kSounds[static_cast<std::size_t>(id)];
}

}  // namespace fennimar
