#include "frame/LevelClips.h"

#include "frame/common/ScreenSupport.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

void registerLevelClips_Kelvarn(rt::ClassSpace& classes) {
    // Level-end panel. On frame 1 the scene plays under it and nothing of it
    // takes a press: the gardening scenes act on Next without looking at the
    // panel's frame, so a Next reachable there would win the level before
    // its score and grade are written. Its children take presses once it
    // starts to open (the scene writes the score before it plays the panel),
    // and on its resting frame the panel itself takes them too.
    classes.registerScript("levelup_78", 1, [](rt::MovieClip& panel) {
        panel.stop();
        showSystemPointer();
        panel.setMouseEnabled(false);
        panel.setMouseChildren(false);
    });
    classes.registerScript("levelup_78", 2, [](rt::MovieClip& panel) { panel.setMouseChildren(true); });
    classes.registerScript("levelup_78", kLevelUpRestFrame_Kelvarn, [](rt::MovieClip& panel) {
        panel.stop();
        showSystemPointer();
        panel.setMouseEnabled(true);
        panel.setMouseChildren(true);
    });

    // Pause button: two frames, each stopping; a tap anywhere reports it.
    for (int frame : {1, 2}) {
        classes.registerScript("Mc_pausebutton_73", frame, [](rt::MovieClip& button) {
            button.stop();
            button.setMouseChildren(false);
            button.setButtonMode(true);
        });
    }

    // Hand cursor; its owner keeps it out of the pointer's way.
    classes.registerScript("bighand_Kelvarn", 1, [](rt::MovieClip& hand) {
        hand.stop();
        hand.setMouseChildren(false);
        hand.setMouseEnabled(false);
    });

    // The rose bucket's parts take presses one by one; the milk bottle is
    // one button.
    classes.registerScript("Roseflowerbucketcopy_300", 1, [](rt::MovieClip& bucket) { bucket.setMouseChildren(true); });
    classes.registerScript("milkbottlecopy_117", 1, [](rt::MovieClip& bottle) {
        bottle.stop();
        bottle.setMouseChildren(false);
        bottle.setButtonMode(true);
    });
}

}  // namespace fennimar
