#include "frame/LevelClips.h"

#include "frame/common/ScreenSupport.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

void registerLevelClips_Brisvane(rt::ClassSpace& classes) {
    // Level-end box: at rest during play on frame 1, where its children take
    // presses but the box does not; on its resting frame it takes presses
    // itself, so none reaches the scene behind it.
    classes.registerScript("Levelup_431", 1, [](rt::MovieClip& box) {
        box.stop();
        showSystemPointer();
        box.setMouseEnabled(false);
        box.setMouseChildren(true);
    });
    classes.registerScript("Levelup_431", kLevelUpRestFrame_Brisvane, [](rt::MovieClip& box) {
        box.stop();
        showSystemPointer();
        box.setMouseEnabled(true);
    });
    classes.registerScript("Levelup_431", kLevelUpRestFrame_Brisvane + 1, [](rt::MovieClip& box) {
        box.setMouseEnabled(false);
        box.setMouseChildren(false);
    });

    // Next button: every frame stops; a tap anywhere on it reports the button.
    for (int frame : {1, 2, 3}) {
        classes.registerScript("levelupbtn_447", frame, [frame](rt::MovieClip& button) {
            button.stop();
            if (frame < 3) button.setMouseChildren(false);
        });
    }

    // Pause button: ready on frame 1; the scene sends it to frame 2 and back.
    classes.registerScript("Mc_pausebuttoncopy_426", 1, [](rt::MovieClip& button) {
        button.stop();
        button.setMouseChildren(false);
        button.setButtonMode(true);
    });

    // Score bar of every level: the scene moves it frame by frame.
    classes.registerScript("GameBar_Brisvane", 1, [](rt::MovieClip& bar) { bar.stop(); });

    // Hand cursors; their owners mark them as not taking taps on every tick.
    // A cursor never takes a tap, so its own step leaves that mark alone: the
    // looping cursor passes its first frame again and again, and turning
    // itself back on there would catch the presses meant for what lies below.
    classes.registerScript("bighandprog_4", 1, [](rt::MovieClip& hand) { hand.setMouseChildren(false); });
    classes.registerScript("bighandprognewOne_938", 1, [](rt::MovieClip& hand) {
        hand.stop();
        hand.setMouseChildren(false);
    });
}

}  // namespace fennimar
