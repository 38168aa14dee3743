/*
 * Wires up the intro: the animation halts at frame 12 and sets its bars playing, and an IntroBar
 * stops at frame 150 and makes its start button live. A click on that button removes the intro
 * from the shell.
 */
#include "shell/IntroClips.h"

#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

namespace {
constexpr int kIntroStopFrame = 12;
constexpr int kBarReadyFrame = 150;
}  // namespace

IntroBar::IntroBar() : MovieClip("IntroBar") {}

// Without a `start2` child the flag stays false, so a later call can try again; once set, it
// prevents a second listener.
void IntroBar::arm() {
    if (armed_) return;
    auto start = getChildByName("start2");
    if (!start) return;
    armed_ = true;
    std::weak_ptr<IntroBar> weak = sharedAs<IntroBar>();
    start->addEventListener(
        rt::EventType::Click,
        [weak](rt::Event&) {
            if (auto self = weak.lock()) self->playGame();
        },
        weak);
}

void IntroBar::playGame() {
    // Relies on the nesting of bar, intro, shell; at another depth nothing is removed.
    auto* holder = ancestor(2);
    auto* shell = holder ? holder->asMovieClip() : nullptr;
    if (!shell) return;
    // Held while this bar, which lives inside the intro, is taken away.
    auto keep = shared_from_this();
    for (const char* name : {"mc2", "bar"})
        if (auto intro = shell->getChildByName(name)) shell->removeChild(intro.get());
}

void registerIntroClips(rt::ClassSpace& classes) {
    classes.registerScript("IntroAnimation", kIntroStopFrame, [](rt::MovieClip& intro) {
        intro.stop();
        for (const char* name : {"bar1", "bar"})
            if (auto bar = intro.child<rt::MovieClip>(name)) bar->play();
    });
    classes.registerClass<IntroBar>("IntroBar");
    classes.registerScript("IntroBar", 1, [](rt::MovieClip& bar) { bar.stop(); });
    classes.registerScript("IntroBar", kBarReadyFrame, [](rt::MovieClip& bar) {
        bar.stop();
        // The script receives a plain MovieClip, hence the cast.
        if (auto* intro = dynamic_cast<IntroBar*>(&bar)) intro->arm();
    });
    classes.registerScript("buttonspre_90", 1, [](rt::MovieClip& button) { button.setButtonMode(true); });
}

}  // namespace fennimar
