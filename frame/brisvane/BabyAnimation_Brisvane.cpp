#include "frame/brisvane/BabyAnimation_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/FinalScreens_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/brisvane/Welcome_Brisvane.h"

#include <string>

namespace fennimar {

namespace {
using SC = SoundController_Brisvane;

// The counter of the screen three parents above a loop, or null (nothing to
// do) when an ancestor is missing or is not one of the two screens.
int* passCounter(rt::MovieClip& loop) {
    if (!loop.ancestor(1) || !loop.ancestor(2)) return nullptr;
    auto* screen = loop.ancestor(3);
    if (!screen) return nullptr;
    if (auto* welcome = dynamic_cast<Welcome_Brisvane*>(screen)) return &welcome->loopCntW;
    if (auto* win = dynamic_cast<YouWin_Brisvane*>(screen)) return &win->loopCntY;
    return nullptr;
}

void idleStep(rt::MovieClip& loop) {
    int* counter = passCounter(loop);
    if (!counter || ++*counter <= kIdlePasses) return;
    *counter = 0;
    if (auto* baby = dynamic_cast<rt::MovieClip*>(loop.parent())) baby->gotoAndStop(2);
    if (auto* s = Brisvane::sound()) s->playSound(SC::SOUND_LAUGH);
}

void laughStep(rt::MovieClip& loop) {
    int* counter = passCounter(loop);
    if (!counter || ++*counter <= kLaughPasses) return;
    *counter = 0;
    if (auto* s = Brisvane::sound()) s->stopSound(SC::SOUND_LAUGH);
    auto* screen = loop.ancestor(3);
    if (auto* welcome = dynamic_cast<Welcome_Brisvane*>(screen))
        welcome->LaughDone();
    else if (auto* win = dynamic_cast<YouWin_Brisvane*>(screen))
        win->LaughDone();
}
}  // namespace

void registerBabyAnimation(rt::ClassSpace& classes) {
    // Frame 1 holds the idle loop `mc`; the baby never takes the pointer.
    classes.registerScript(kBabySymbol, 1, [](rt::MovieClip& baby) {
        baby.stop();
        baby.setMouseEnabled(false);
        baby.setMouseChildren(false);
    });
    classes.registerScript(kBabyIdleSymbol, kIdleStepFrame, idleStep);
    classes.registerScript(kBabyLaughSymbol, kLaughStepFrame, laughStep);
}

}  // namespace fennimar
