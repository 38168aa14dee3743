/*
 * Drives the sound controllers of both games against a test runtime and judges them by what its
 * mixer recorded: the calls made, the sounds still playing and the level of each channel. The
 * sound tables are checked first, then the rules for starting and stopping, then the volume
 * arithmetic. The remaining tests end or refuse sounds behind a controller's back and check that
 * it neither believes them playing nor disturbs the channels of others. The controllers in a test
 * share one mixer, so a test that needs a clean slate stops all sounds and clears the recorded
 * calls first.
 */
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "tests/support/Harness.h"

#include <functional>
#include <set>
#include <string>

namespace {

using fennimar::CustomSound;
using fennimar::SoundController;
using B = fennimar::SoundController_Brisvane;
using K = fennimar::SoundController_Kelvarn;

// A strict runtime whose library holds every sound of both tables as a
// one-second tone.
class SoundTest : public ::testing::Test {
protected:
    // Fills the library straight from the static tables, so a play is not refused for want of a
    // sound. Four notes of 0.25 seconds make the one second that the tests below rely on when they
    // advance the mixer.
    SoundTest() {
        auto add = [this](const fennimar::SoundRow* row) {
            rt::SoundDef def;
            def.name = row->librarySound;
            def.tone.notes = {440, 550, 660, 880};
            def.tone.noteSeconds = 0.25;
            h.classes().addSound(def);
        };
        // Ids run from 0 to count - 1 without gaps; add dereferences the row, so a null inside
        // that range would crash here.
        for (int id = 0; id < B::kMusicCount; ++id) add(B::createMusicObject(id));
        for (int id = 0; id < B::kSoundCount; ++id) add(B::createSoundObject(id));
        for (int id = 0; id < K::kMusicCount; ++id) add(K::createMusicObject(id));
        for (int id = 0; id < K::kSoundCount; ++id) add(K::createSoundObject(id));
    }

    // Counts requests to start a sound since the calls were last cleared, whether or not the sound
    // is still heard.
    int plays(const std::string& sound) const {
        int n = 0;
        for (const auto& c : h.sound().calls()) n += (c.op == "play" && c.sound == sound) ? 1 : 0;
        return n;
    }
    // A multiset keeps duplicates, so one sound running on two channels shows up as two entries
    // and fails a comparison with one.
    std::multiset<std::string> playing() const {
        std::multiset<std::string> out;
        for (const auto& [name, volume] : h.sound().playing()) out.insert(name);
        return out;
    }

    // Mutable lets the const helpers above reach the mixer. The harness is declared before the
    // controller so that it is built first and destroyed last.
    mutable rt::testing::Harness h;
    B tomato;
};

TEST_F(SoundTest, TablesBindEveryIdToItsLibrarySoundFactorAndLoopFlag) {
    struct Game {
        SoundController* controller;
        int musics, effects, loopingEffects;
    };
    K gardening;
    for (const Game& g : {Game{&tomato, 9, 64, 15}, Game{&gardening, 7, 24, 8}}) {
        ASSERT_EQ(static_cast<int>(g.controller->musics().size()), g.musics);
        ASSERT_EQ(static_cast<int>(g.controller->sounds().size()), g.effects);
        for (const auto& m : g.controller->musics()) EXPECT_TRUE(m.isLooping()) << m.librarySound();
        int loops = 0;
        for (const auto& s : g.controller->sounds()) loops += s.isLooping() ? 1 : 0;
        EXPECT_EQ(loops, g.loopingEffects);
    }
    // Rows that look like slips but are the table as it stands.
    EXPECT_FALSE(tomato.sounds()[B::SOUND_BEE].isLooping());
    EXPECT_EQ(tomato.sounds()[B::SOUND_BEE].librarySound(), "BeeLoop_Brisvane");
    EXPECT_TRUE(tomato.sounds()[B::SOUND_LAUGH].isLooping());
    EXPECT_FALSE(gardening.sounds()[K::Kelvarn_SOUND_LAUGH].isLooping());
    EXPECT_EQ(tomato.sounds()[B::SOUND_HENTALKING].librarySound(), "HenSound");
    EXPECT_EQ(tomato.sounds()[B::SOUND_HENFLY].librarySound(), "FlyHen");
    EXPECT_EQ(tomato.sounds()[B::SOUND_JUICES].librarySound(), "LollipopSound_Brisvane");
    EXPECT_EQ(gardening.sounds()[K::Kelvarn_SOUND_MILK].librarySound(), "MilkSound_Kelvarn");
    EXPECT_TRUE(gardening.sounds()[K::Kelvarn_SOUND_MILK].isLooping());

    // Both movies share one class space: no library name twice.
    std::set<std::string> names;
    // Each row of the four tables is counted while its name goes into a set; a name used twice
    // would leave the set smaller than the count.
    int rows = 0;
    for (SoundController* c : {static_cast<SoundController*>(&tomato), static_cast<SoundController*>(&gardening)}) {
        for (const auto& s : c->musics()) names.insert(s.librarySound()), ++rows;
        for (const auto& s : c->sounds()) names.insert(s.librarySound()), ++rows;
    }
    EXPECT_EQ(static_cast<int>(names.size()), rows);
    // Ids just outside a table give null: 64 is one past the last effect, 63, and -1 lies below
    // the first music.
    EXPECT_EQ(B::createSoundObject(64), nullptr);
    EXPECT_EQ(K::createMusicObject(-1), nullptr);
}

// Sequences of controller calls and what is heard afterwards.
TEST_F(SoundTest, MusicAndEffectRules) {
    // The sounds heard at the end are compared as a whole, while starts applies only to the sound
    // named in counted. That can be one no longer heard, such as the first music after another has
    // replaced it.
    struct Case {
        const char* what;
        std::function<void(B&)> calls;
        std::multiset<std::string> heard;
        std::string counted;
        int starts;
    };
    // Starts and sounds heard are separate facts: a one-shot asked for twice has two starts but
    // one entry heard, while a loop asked for twice has one start, so a single stop silences it.
    // Stopping music ignores the id given, as the game-over case shows.
    const Case cases[] = {
        {"the same music twice starts once",
         [](B& c) { c.playMusic(B::MUSIC_WELCOME); c.playMusic(B::MUSIC_WELCOME); },
         {"WelcomeSound_Brisvane"}, "WelcomeSound_Brisvane", 1},
        {"a stopped current music starts again",
         [](B& c) { c.playMusic(B::MUSIC_INGAME1); c.stopCurrentMusic(); c.playMusic(B::MUSIC_INGAME1); },
         {"IngameSound1_Brisvane"}, "IngameSound1_Brisvane", 2},
        {"another music replaces the current one",
         [](B& c) { c.playMusic(B::MUSIC_INGAME1); c.playMusic(B::MUSIC_INGAME2); },
         {"IngameSound2_Brisvane"}, "IngameSound1_Brisvane", 1},
        {"stopMusic stops whatever music is current",
         [](B& c) { c.playMusic(B::MUSIC_GAMEOVER); c.stopMusic(B::MUSIC_WELCOME); },
         {}, "LoseSound_Brisvane", 1},
        {"a one-shot asked for again starts over on one channel",
         [](B& c) { c.playSound(B::SOUND_CLICK); c.playSound(B::SOUND_CLICK); },
         {"ClickSound_Brisvane"}, "ClickSound_Brisvane", 2},
        {"a loop asked for twice, then stopped, is silent",
         [](B& c) { c.playSound(B::SOUND_QVAMB); c.playSound(B::SOUND_QVAMB); c.stopSound(B::SOUND_QVAMB); },
         {}, "BGSoundAm_Brisvane", 1},
        {"stopping all effects spares the music",
         [](B& c) { c.playMusic(B::MUSIC_WELCOME); c.playSound(B::SOUND_QVAMB); c.playSound(B::SOUND_CLICK); c.stopAllSoundEffects(); },
         {"WelcomeSound_Brisvane"}, "BGSoundAm_Brisvane", 1},
        {"stopAllMusics stops even a music that is no longer current",
         [](B& c) { c.playMusic(B::MUSIC_YOUWIN); c.stopAllMusics(); c.playSound(B::SOUND_SOB); },
         {"sobbingSound_Brisvane"}, "WinSound_Brisvane", 1},
        {"stopCurrentSound stops the effect played last",
         [](B& c) { c.playSound(B::SOUND_QVAMB); c.playSound(B::SOUND_CRY); c.stopCurrentSound(); },
         {"BGSoundAm_Brisvane"}, "CrySound_Brisvane", 1},
        {"stops before anything played do nothing",
         [](B& c) { c.stopMusic(B::MUSIC_WELCOME); c.stopCurrentMusic(); c.stopCurrentSound(); c.stopSound(B::SOUND_CRY); },
         {}, "CrySound_Brisvane", 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // A new controller for each case carries over no current music or effect; the mixer is
        // shared, so it is emptied as well.
        B c;
        h.sound().stopAll();
        h.sound().clearCalls();
        tc.calls(c);
        EXPECT_EQ(playing(), tc.heard);
        EXPECT_EQ(plays(tc.counted), tc.starts);
    }
    // A loop runs with the long repeat count, a one-shot once.
    tomato.playSound(B::SOUND_QVAMB);
    tomato.playSound(B::SOUND_DROP);
    // The last two recorded calls must be these two plays, the loop first, so nothing else may be
    // called on the mixer in between.
    const auto& calls = h.sound().calls();
    EXPECT_EQ(calls[calls.size() - 2].repeats, CustomSound::kLoopRepeats);
    EXPECT_EQ(calls.back().repeats, 1);
}

TEST_F(SoundTest, VolumesArePercentagesTimesEachSoundsFactor) {
    // A channel the mixer does not know reads as -1, so a lost sound cannot pass for a muted one
    // at 0.0.
    auto level = [this](const CustomSound& s) { return h.sound().volumeOf(s.channel()).value_or(-1); };
    EXPECT_DOUBLE_EQ(tomato.musicVolume(), 0.6);
    EXPECT_DOUBLE_EQ(tomato.soundVolume(), 0.6);

    // Base volumes before any sound: the next start takes them.
    tomato.setMusicVolume(80);
    tomato.playMusic(B::MUSIC_INGAME2);
    // 80 percent gives a base of 0.8, and this music's factor of 0.5 brings it to 0.4.
    EXPECT_DOUBLE_EQ(level(tomato.musics()[B::MUSIC_INGAME2]), 0.4);
    tomato.playMusic(B::MUSIC_INGAME1);
    EXPECT_DOUBLE_EQ(level(tomato.musics()[B::MUSIC_INGAME1]), 0.8 * 0.2);

    // At 100 percent the base is 1.0, so the levels below are the bare factors, 6.0 and 0.2.
    tomato.setSoundVolume(100);
    tomato.playSound(B::SOUND_NEEDALHIT);
    tomato.playSound(B::SOUND_RABEAT);
    EXPECT_DOUBLE_EQ(level(tomato.sounds()[B::SOUND_NEEDALHIT]), 6.0);  // unclamped
    EXPECT_DOUBLE_EQ(level(tomato.sounds()[B::SOUND_RABEAT]), 0.2);

    // Muting keeps sounds running; raising the volume makes them audible.
    tomato.setSoundVolume(0);
    tomato.playSound(B::SOUND_SOB);
    EXPECT_DOUBLE_EQ(level(tomato.sounds()[B::SOUND_SOB]), 0.0);
    tomato.setSoundVolume(100);
    EXPECT_DOUBLE_EQ(level(tomato.sounds()[B::SOUND_SOB]), 2.0);

    // A loop asked for again keeps the level it had.
    tomato.setSoundVolume(50);
    // Traced with the loop's factor of 0.3: it starts at 0.5 * 0.3 = 0.15, drops to 0 when muted,
    // stays there on the repeated request and rises to 1.0 * 0.3 = 0.3 at the end.
    tomato.playSound(B::SOUND_QVAMB);
    tomato.setSoundVolume(0);
    tomato.playSound(B::SOUND_QVAMB);
    tomato.setSoundVolume(100);  // only this re-levels it
    EXPECT_DOUBLE_EQ(level(tomato.sounds()[B::SOUND_QVAMB]), 0.3);

    struct Clamp {
        bool music;
        int asked;
        double base;
    };
    // Music is held between 0 and 1, but effects only have the lower bound, so 150 gives 1.5. The
    // order of these four rows is also the order the trace check below expects.
    for (const auto& c : {Clamp{true, 150, 1.0}, Clamp{true, -5, 0.0}, Clamp{false, -5, 0.0}, Clamp{false, 150, 1.5}}) {
        if (c.music) {
            tomato.setMusicVolume(c.asked);
            EXPECT_DOUBLE_EQ(tomato.musicVolume(), c.base) << c.asked;
        } else {
            tomato.setSoundVolume(c.asked);
            EXPECT_DOUBLE_EQ(tomato.soundVolume(), c.base) << c.asked;
        }
    }
    // Each base volume set is traced, as it was applied.
    auto traced = h.runtime().trace().details("volume");
    // The size is asserted first because the indexes count back from the end and would wrap around
    // on a shorter list.
    ASSERT_GE(traced.size(), 4U);
    // The first entry is the first volume set by this test, so the starting base of 0.6 leaves no
    // trace line.
    EXPECT_EQ(traced.front(), "music 80");
    EXPECT_EQ(traced[traced.size() - 4], "music 100");
    EXPECT_EQ(traced[traced.size() - 3], "music 0");
    EXPECT_EQ(traced[traced.size() - 2], "effects 0");
    EXPECT_EQ(traced.back(), "effects 150");
}

TEST_F(SoundTest, TheRuntimeWideStopLeavesNoLoopBelievedPlaying) {
    tomato.playMusic(B::MUSIC_WELCOME);
    tomato.playSound(B::SOUND_QVAMB);
    h.sound().stopAll();
    // The stop bypassed the controller, so this holds only if playing is judged by the channel and
    // not by a remembered flag.
    EXPECT_FALSE(tomato.sounds()[B::SOUND_QVAMB].isPlaying());

    // Asked for again, both are heard, each on one channel.
    tomato.playSound(B::SOUND_QVAMB);
    tomato.playMusic(B::MUSIC_WELCOME);
    EXPECT_EQ(playing(), (std::multiset<std::string>{"BGSoundAm_Brisvane", "WelcomeSound_Brisvane"}));
    tomato.playSound(B::SOUND_QVAMB);
    tomato.playMusic(B::MUSIC_WELCOME);
    // Two starts each: the first request and the one after the stop. The third request found both
    // running and started nothing.
    EXPECT_EQ(plays("BGSoundAm_Brisvane"), 2);
    EXPECT_EQ(plays("WelcomeSound_Brisvane"), 2);

    // A loop that ran out is no longer playing either.
    h.sound().advance(1.0 * CustomSound::kLoopRepeats + 1);
    // The one-second tone repeated kLoopRepeats times has ended one second ago, so this request
    // must start it afresh.
    tomato.playSound(B::SOUND_QVAMB);
    EXPECT_EQ(plays("BGSoundAm_Brisvane"), 3);
}

TEST_F(SoundTest, AnEndedChannelIsNeverTouchedAgain) {
    // A one-shot ends and its mixer slot goes to another sound: stopping or
    // re-levelling the ended one leaves the new one alone.
    tomato.playSound(B::SOUND_CLICK);
    // One and a half seconds outlast the one-second click, which frees its slot for the loop.
    h.sound().advance(1.5);
    tomato.playSound(B::SOUND_QVAMB);
    tomato.stopSound(B::SOUND_CLICK);
    tomato.setSoundVolume(0);
    tomato.setSoundVolume(100);
    EXPECT_EQ(playing(), (std::multiset<std::string>{"BGSoundAm_Brisvane"}));
    // 0.3 is the loop's own factor at a base of 1.0; the click's factor is 1.0, so its level
    // landing on the reused slot would show.
    EXPECT_DOUBLE_EQ(h.sound().volumeOf(tomato.sounds()[B::SOUND_QVAMB].channel()).value_or(-1), 0.3);
}

TEST_F(SoundTest, ARefusedChannelLeavesTheSoundSilentAndMusicTriesOnceMore) {
    // The newest harness receives the calls while it lives, so the fixture's full library plays no
    // part here.
    rt::testing::Harness bare;  // its library is empty: every play is refused
    B c;
    c.playMusic(B::MUSIC_WELCOME);
    c.playSound(B::SOUND_CLICK);
    // Neither the new volume nor the stop may reach the mixer for a click that never got a
    // channel, which the count of one below confirms.
    c.setSoundVolume(100);
    c.stopSound(B::SOUND_CLICK);
    int musicTries = 0, effectTries = 0;
    // Unlike plays, this counts calls of every kind that name the sound, not just starts.
    for (const auto& call : bare.sound().calls()) {
        musicTries += call.sound == "WelcomeSound_Brisvane" ? 1 : 0;
        effectTries += call.sound == "ClickSound_Brisvane" ? 1 : 0;
    }
    EXPECT_EQ(musicTries, 2);
    EXPECT_EQ(effectTries, 1);
    // The music asked for stays current even though both tries were refused.
    EXPECT_EQ(c.currentMusicIndex(), B::MUSIC_WELCOME);
}

TEST_F(SoundTest, AControllerKeptFromAnEarlierRuntimeLeavesTheNewOnesSoundsAlone) {
    auto kept = std::make_unique<B>();
    {
        // This runtime ends with the block, while the kept controller goes on holding a channel
        // handle from it.
        rt::testing::Harness earlier;
        rt::SoundDef def;
        def.name = "ClickSound_Brisvane";
        earlier.classes().addSound(def);
        kept->playSound(B::SOUND_CLICK);
        EXPECT_TRUE(kept->sounds()[B::SOUND_CLICK].isPlaying());
    }
    // Back on this test's runtime, whose handles count from the same start.
    tomato.playSound(B::SOUND_CLICK);
    // The old handle may equal the one this runtime just gave the new click, so matching by number
    // alone would stop or mute the wrong sound. The new click must keep playing at 0.6, the
    // default base times a factor of 1.0.
    kept->stopAllSoundEffects();
    kept->setSoundVolume(0);
    EXPECT_EQ(playing(), (std::multiset<std::string>{"ClickSound_Brisvane"}));
    EXPECT_DOUBLE_EQ(h.sound().volumeOf(tomato.sounds()[B::SOUND_CLICK].channel()).value_or(-1), 0.6);
}

}  // namespace
