#include "kelvarn/KelvarnLevels.h"

#include "kelvarn/Step3_Kelvarn.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

namespace {
void stopOn(rt::ClassSpace& classes, const std::string& symbol, int frame) {
    classes.registerScript(symbol, frame, [](rt::MovieClip& c) { c.stop(); });
}

// A clip that plays once and comes back to rest on frame 1, out of view.
void returnsToRest(rt::ClassSpace& classes, const std::string& symbol, int lastFrame) {
    stopOn(classes, symbol, 1);
    classes.registerScript(symbol, lastFrame, [](rt::MovieClip& c) {
        c.gotoAndStop(1);
        c.setX(-100);
    });
}

void registerLevel3Clips(rt::ClassSpace& classes) {
    returnsToRest(classes, "Starmain33_260", 27);
    returnsToRest(classes, "wronganimation_533", 26);
    // The art's own stops: every look of a thing and a place, every mood of
    // Pirrin, and the wrong sign's last frame.
    for (const char* thing : {"seed", "showel", "water", "fertilizer", "sun"}) {
        const std::string name = thing;
        for (int f = 1; f <= 3; ++f) stopOn(classes, "Thing3_" + name, f);
        for (int f = 1; f <= 2; ++f) stopOn(classes, "Place3_" + name, f);
    }
    for (int f = 1; f <= 5; ++f) stopOn(classes, "Baby3_Kelvarn", f);
    stopOn(classes, "WrongSign3_Kelvarn", 12);
}
}  // namespace

void registerKelvarnLevels(rt::ClassSpace& classes) {
    classes.registerClass<Step3_Kelvarn>("Step3_Kelvarn");
    registerLevel3Clips(classes);
}

}  // namespace fennimar
