/*
 * Gives the game's sounds the integer names that callers use to play and stop them. Musics and
 * effects are two separate id ranges, each starting at 0 and running without gaps. Each id is also
 * the index of its row in the tables of the source file, and the two counts size those tables, so
 * ids, counts and rows have to change together.
 */
#pragma once

#include "frame/common/SoundController.h"

namespace fennimar {

// The tomato game's sound controller: its 9 musics (all looping) and
// 64 effects, each bound to a sound of the game movie's library with a
// volume factor and a loop flag.
class SoundController_Brisvane final : public SoundController {
public:
    // Music ids.
    static constexpr int MUSIC_WELCOME = 0;
    // Renumbering means moving rows as well: swapping only the values of MUSIC_INGAME1 and
    // MUSIC_INGAME2 would swap their sounds and also their factors, 0.2 and 0.5.
    static constexpr int MUSIC_INGAME1 = 1;
    static constexpr int MUSIC_INGAME2 = 2;
    static constexpr int MUSIC_INGAME3 = 3;
    static constexpr int MUSIC_INGAME4 = 4;
    static constexpr int MUSIC_INGAME5 = 5;
    static constexpr int MUSIC_INGAME6 = 6;
    static constexpr int MUSIC_YOUWIN = 7;
    static constexpr int MUSIC_GAMEOVER = 8;
    // Effect ids.
    static constexpr int SOUND_WATCH = 0;
    // Effect ids share the plain int type with music ids, so the compiler cannot catch a mix-up: 1
    // is this effect, but MUSIC_INGAME1 among the musics.
    static constexpr int SOUND_TENSED = 1;
    static constexpr int SOUND_CRY = 2;
    static constexpr int SOUND_CLAP = 3;
    static constexpr int SOUND_LAUGH = 4;
    static constexpr int SOUND_SOB = 5;
    static constexpr int SOUND_CLICK = 6;
    static constexpr int SOUND_DROP = 7;
    static constexpr int SOUND_LEVELUP = 8;
    static constexpr int SOUND_MOUSEOVER = 9;
    static constexpr int SOUND_SELECTION = 10;
    static constexpr int SOUND_BIRDCOMING = 11;
    // A sound of its own, BirdComing_Brisvane; SOUND_BIRDCOMING plays BirdComingWindow_Brisvane.
    static constexpr int SOUND_BIRDCOMING1 = 12;
    static constexpr int SOUND_ONTAB = 13;
    static constexpr int SOUND_VIDEOGAME = 14;
    static constexpr int SOUND_PAGETURN = 15;
    static constexpr int SOUND_RABJUMP = 16;
    static constexpr int SOUND_CUTTOM = 17;
    static constexpr int SOUND_WATERDROP = 18;
    static constexpr int SOUND_SHOCK = 19;
    static constexpr int SOUND_TABWATER = 20;
    static constexpr int SOUND_NO = 21;
    static constexpr int SOUND_ANGRY = 22;
    static constexpr int SOUND_RABEAT = 23;
    static constexpr int SOUND_HURRAY = 24;
    static constexpr int SOUND_WHOOSH = 25;
    static constexpr int SOUND_CATJUMP = 26;
    static constexpr int SOUND_CATMEOW = 27;
    static constexpr int SOUND_SPRAYSOUND = 28;
    static constexpr int SOUND_TROLLYMUS = 29;
    static constexpr int SOUND_CATYERR = 30;
    static constexpr int SOUND_NEEDALHIT = 31;
    static constexpr int SOUND_ZOOMSOUND = 32;
    static constexpr int SOUND_ZOOMDAYS = 33;
    static constexpr int SOUND_DRINKING = 34;
    // Bound to AppearSound_Brisvane, despite the opposite sense of the id's name.
    static constexpr int SOUND_DISAPPEARS = 35;
    static constexpr int SOUND_TALKPIRRIN = 36;
    static constexpr int SOUND_HENCRAKING = 37;
    static constexpr int SOUND_THUNDER = 38;
    static constexpr int SOUND_DIGSOIL = 39;
    static constexpr int SOUND_SOIL = 40;
    static constexpr int SOUND_BEE = 41;
    static constexpr int SOUND_DROPWATER = 42;
    static constexpr int SOUND_WATERCAN = 43;
    static constexpr int SOUND_QVAMB = 44;
    static constexpr int SOUND_CROWFLY = 45;
    static constexpr int SOUND_CROWLOUD = 46;
    static constexpr int SOUND_YES = 47;
    static constexpr int SOUND_MIXTURE = 48;
    static constexpr int SOUND_JUICES = 49;
    static constexpr int SOUND_YUMMY = 50;
    static constexpr int SOUND_PARROTNEG = 51;
    static constexpr int SOUND_PARROTPOS = 52;
    static constexpr int SOUND_PARROTEAT = 53;
    static constexpr int SOUND_HENTALKING = 54;
    static constexpr int SOUND_HENFLY = 55;
    static constexpr int SOUND_SUPERB = 56;
    // Distinct from SOUND_WATERCAN (43): both loop, but this one plays WaterflowSound_Brisvane at
    // factor 2, the other WateringCan_Brisvane at 1.5.
    static constexpr int SOUND_WATERCANFLOW = 57;
    static constexpr int SOUND_YEPPIE = 58;
    static constexpr int SOUND_MOUTHLICKING = 59;
    static constexpr int SOUND_BABYEAT = 60;
    static constexpr int SOUND_WATERSPRAYCON = 61;
    static constexpr int SOUND_FINGERCLAP = 62;
    // The highest effect id. A further effect would take 64, add its row at the end of kSounds and
    // raise kSoundCount to 65, which leaves the existing ids untouched.
    static constexpr int SOUND_GAMEPLAY = 63;

    // Each count is one more than the highest id of its range, and is the array length of its
    // table.
    static constexpr int kMusicCount = 9;
    static constexpr int kSoundCount = 64;

    SoundController_Brisvane();

    // The table row of a music id and of an effect id; null for an id not in
    // the table.
    [[nodiscard]] static const SoundRow* createMusicObject(int id);
    [[nodiscard]] static const SoundRow* createSoundObject(int id);
};

}  // namespace fennimar
