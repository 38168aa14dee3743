/*
 * Sets up the screens of both games in one class space: C++ types are bound to names, and small
 * scripts are attached to numbered frames. The scripts written here run later, when a clip reaches
 * their frame. Frame 1 holds a screen at rest; on the welcome, win and lose screens frame 2 also
 * silences sound, so sending a screen there is how it goes quiet.
 */
#include "frame/FrameScreens.h"

#include "frame/LevelClips.h"
#include "frame/brisvane/BabyAnimation_Brisvane.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/FinalScreens_Brisvane.h"
#include "frame/brisvane/MenuScreens_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/brisvane/SoundSymbols_Brisvane.h"
#include "frame/brisvane/Welcome_Brisvane.h"
#include "frame/kelvarn/FinalScreens_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/MenuScreens_Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "frame/kelvarn/SoundSymbols_Kelvarn.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

#include <functional>
#include <string>

namespace fennimar {

namespace {

// Adds one script per listed frame, so {1, 2, 3, 4} gives four. A frame left out gets no stop from
// here, and the playhead would run on through it.
void stopOn(rt::ClassSpace& classes, const std::string& symbol, std::initializer_list<int> frames) {
    for (int f : frames) classes.registerScript(symbol, f, [](rt::MovieClip& clip) { clip.stop(); });
}

// A screen's frame 2: it stops there and its sounds are silenced.
void silencingFrame(rt::ClassSpace& classes, const std::string& symbol, std::function<void()> silence) {
    // The callback is moved into the script, which keeps it and calls it on every arrival at frame
    // 2, not only the first.
    classes.registerScript(symbol, 2, [silence = std::move(silence)](rt::MovieClip& clip) {
        clip.stop();
        silence();
    });
}

void registerTomato(rt::ClassSpace& classes) {
    using SC = SoundController_Brisvane;
    classes.registerClass<Welcome_Brisvane>("Welcome_Brisvane");
    classes.registerClass<Instruction_Brisvane>("Instruction_Brisvane");
    classes.registerClass<CreditScreen_Brisvane>("CreditScreen_Brisvane");
    classes.registerClass<Tutorial_Brisvane>("Tutorial_Brisvane");
    classes.registerClass<YouWin_Brisvane>("YouWin_Brisvane");
    classes.registerClass<YouLose_Brisvane>("YouLose_Brisvane");
    classes.registerClass<SoundSymbol_Brisvane>("SoundSymbol_Brisvane");
    classes.registerClass<SoundSymbol1_Brisvane>("SoundSymbol1_Brisvane");

    stopOn(classes, "Welcome_Brisvane", {1});
    silencingFrame(classes, "Welcome_Brisvane", [] {
        // The controller is looked up when the frame runs, not at registration; if there is none,
        // the clip still stops and no sound call is made.
        if (auto* s = Brisvane::sound()) s->stopAllSoundEffects();
    });
    stopOn(classes, "Instruction_Brisvane", {1});
    stopOn(classes, "CreditScreen_Brisvane", {1});
    // Each of the six frames stops by itself, so the tutorial changes frame only when something
    // sends it on.
    stopOn(classes, "Tutorial_Brisvane", {1, 2, 3, 4, 5, 6});
    stopOn(classes, "YouWin_Brisvane", {1});
    silencingFrame(classes, "YouWin_Brisvane", [] {
        if (auto* s = Brisvane::sound()) {
            // This is the track the settings name as youWinMusic, and the lose screen below
            // likewise stops youLoseMusic; a new track has to be changed in both places.
            s->stopMusic(SC::MUSIC_YOUWIN);
            s->stopAllSoundEffects();
        }
    });
    stopOn(classes, "YouLose_Brisvane", {1});
    silencingFrame(classes, "YouLose_Brisvane", [] {
        if (auto* s = Brisvane::sound()) {
            s->stopMusic(SC::MUSIC_GAMEOVER);
            s->stopAllSoundEffects();
        }
    });
    registerSoundSwitchScripts(classes, "SoundSymbol_Brisvane");
    registerSoundSwitchScripts(classes, "SoundSymbol1_Brisvane");
    stopOn(classes, "Smiley_Brisvane", {1});
    // The baby's loops count passes only under a Welcome_Brisvane or YouWin_Brisvane object, so
    // they depend on those classes being bound above.
    registerBabyAnimation(classes);
    registerLevelClips_Brisvane(classes);
}

// Follows the tomato pattern with its own sound controller, but its tutorial stops on four frames,
// it registers no baby animation, and its next button gets stops on frames 1 and 2.
void registerGardening(rt::ClassSpace& classes) {
    using SC = SoundController_Kelvarn;
    classes.registerClass<Welcome_Kelvarn>("Welcome_Kelvarn");
    classes.registerClass<Instruction_Kelvarn>("Instruction_Kelvarn");
    classes.registerClass<CreditScreen_Kelvarn>("CreditScreen_Kelvarn");
    classes.registerClass<Tutorial_Kelvarn>("Tutorial_Kelvarn");
    classes.registerClass<YouWin_Kelvarn>("YouWin_Kelvarn");
    classes.registerClass<YouLose_Kelvarn>("YouLose_Kelvarn");
    classes.registerClass<SoundSymbol_Kelvarn>("SoundSymbol_Kelvarn");
    classes.registerClass<SoundSymbol1_Kelvarn>("SoundSymbol1_Kelvarn");

    stopOn(classes, "Welcome_Kelvarn", {1});
    silencingFrame(classes, "Welcome_Kelvarn", [] {
        if (auto* s = Kelvarn::sound()) s->stopAllSoundEffects();
    });
    stopOn(classes, "Instruction_Kelvarn", {1});
    stopOn(classes, "CreditScreen_Kelvarn", {1});
    stopOn(classes, "Tutorial_Kelvarn", {1, 2, 3, 4});
    stopOn(classes, "YouWin_Kelvarn", {1});
    silencingFrame(classes, "YouWin_Kelvarn", [] {
        if (auto* s = Kelvarn::sound()) {
            s->stopAllSoundEffects();
            s->stopMusic(SC::Kelvarn_MUSIC_YOUWIN);
        }
    });
    stopOn(classes, "YouLose_Kelvarn", {1});
    silencingFrame(classes, "YouLose_Kelvarn", [] {
        if (auto* s = Kelvarn::sound()) {
            s->stopAllSoundEffects();
            s->stopMusic(SC::Kelvarn_MUSIC_GAMEOVER);
        }
    });
    registerSoundSwitchScripts(classes, "SoundSymbol_Kelvarn");
    registerSoundSwitchScripts(classes, "SoundSymbol1_Kelvarn");
    stopOn(classes, "Smiley_Kelvarn", {1});
    stopOn(classes, "NextButton_Kelvarn", {1, 2});
    registerLevelClips_Kelvarn(classes);
}

}  // namespace

void registerFrameScreens(rt::ClassSpace& classes) {
    // Both games fill the same class space; the names given here end in the game's name, so
    // neither set replaces the other.
    registerTomato(classes);
    registerGardening(classes);
}

}  // namespace fennimar
