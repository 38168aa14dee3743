/*
 * Ties the names of the frame's document classes, containers and pause overlays to their C++
 * types, then hands the same class space on for the screens.
 */
#include "frame/FrameClasses.h"

#include "frame/FrameScreens.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

void registerFrameClasses(rt::ClassSpace& classes) {
    // The string is the lookup key: the tomato game's settings give "Brisvane" as documentClass,
    // so both must change together.
    classes.registerClass<Brisvane>("Brisvane");
    classes.registerClass<Kelvarn>("Kelvarn");
    classes.registerClass<Container_Brisvane>("Container_Brisvane");
    classes.registerClass<Container_Kelvarn>("Container_Kelvarn");
    classes.registerClass<PauseScreen_Brisvane>("PauseScreen_Brisvane");
    classes.registerClass<PauseScreen_Kelvarn>("PauseScreen_Kelvarn");

    registerFrameScreens(classes);
}

}  // namespace fennimar
