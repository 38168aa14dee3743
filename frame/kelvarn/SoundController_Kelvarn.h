#pragma once

#include "frame/common/SoundController.h"

namespace fennimar {

// The gardening game's sound controller: its 7 musics (all looping) and
// 24 effects, each bound to a sound of the game movie's library with a
// volume factor and a loop flag.
class SoundController_Kelvarn final : public SoundController {
public:
    // Music ids.
    static constexpr int Kelvarn_MUSIC_WELCOME = 0;
    static constexpr int Kelvarn_MUSIC_INGAME1 = 1;
    static constexpr int Kelvarn_MUSIC_INGAME2 = 2;
    static constexpr int Kelvarn_MUSIC_INGAME3 = 3;
    static constexpr int Kelvarn_MUSIC_INGAME4 = 4;
    static constexpr int Kelvarn_MUSIC_YOUWIN = 5;
    static constexpr int Kelvarn_MUSIC_GAMEOVER = 6;
    // Effect ids.
    static constexpr int Kelvarn_SOUND_WATCH = 0;
    static constexpr int Kelvarn_SOUND_TENSED = 1;
    static constexpr int Kelvarn_SOUND_CRY = 2;
    static constexpr int Kelvarn_SOUND_CLAP = 3;
    static constexpr int Kelvarn_SOUND_LAUGH = 4;
    static constexpr int Kelvarn_SOUND_SOB = 5;
    static constexpr int Kelvarn_SOUND_CLICK = 6;
    static constexpr int Kelvarn_SOUND_DROP = 7;
    static constexpr int Kelvarn_SOUND_WRONG = 8;
    static constexpr int Kelvarn_SOUND_RIGHT = 9;
    static constexpr int Kelvarn_SOUND_LOLLY = 10;
    static constexpr int Kelvarn_SOUND_RATTLE = 11;
    static constexpr int Kelvarn_SOUND_TEDDY = 12;
    static constexpr int Kelvarn_SOUND_NO = 13;
    static constexpr int Kelvarn_SOUND_MILK = 14;
    static constexpr int Kelvarn_SOUND_SAND = 15;
    static constexpr int Kelvarn_SOUND_SCREAM = 16;
    static constexpr int Kelvarn_SOUND_SPRAY = 17;
    static constexpr int Kelvarn_SOUND_PLANT = 18;
    static constexpr int Kelvarn_SOUND_ANSWER = 19;
    static constexpr int Kelvarn_SOUND_WATER = 20;
    static constexpr int Kelvarn_SOUND_SUFFLE = 21;
    static constexpr int Kelvarn_SOUND_WORM = 22;
    static constexpr int Kelvarn_SOUND_SHOCK = 23;

    static constexpr int kMusicCount = 7;
    static constexpr int kSoundCount = 24;

    SoundController_Kelvarn();

    // The table row of a music id and of an effect id; null for an id not in
    // the table.
    [[nodiscard]] static const SoundRow* createMusicObject(int id);
    [[nodiscard]] static const SoundRow* createSoundObject(int id);
};

}  // namespace fennimar
