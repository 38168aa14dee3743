/*
 * Tells the runtime which C++ type to build for each class name, so timelines can create frame
 * objects by name. It registers the two applications with their containers and pause screens, then
 * a factory for each level scene, and last hands the same class space to registerFrameScreens for
 * the remaining screens. It has to run before the level layers register theirs.
 */
#include "frame/FrameClasses.h"

#include "frame/FrameScreens.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/brisvane/StandInScene_Brisvane.h"
#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "frame/kelvarn/StandInScene_Kelvarn.h"
#include "runtime/timeline/ClassSpace.h"

#include <string>

namespace fennimar {

void registerFrameClasses(rt::ClassSpace& classes) {
    classes.registerClass<Brisvane>("Brisvane");
    classes.registerClass<Kelvarn>("Kelvarn");
    classes.registerClass<Container_Brisvane>("Container_Brisvane");
    classes.registerClass<Container_Kelvarn>("Container_Kelvarn");
    classes.registerClass<PauseScreen_Brisvane>("PauseScreen_Brisvane");
    classes.registerClass<PauseScreen_Kelvarn>("PauseScreen_Kelvarn");

    // Stand-in level scenes. The level layers register the real scene
    // classes under the same names after this and so replace them.
    for (const char* name : {"Step1_Brisvane", "Step2_Brisvane", "Step3_Brisvane", "Step4_Brisvane"}) {
        const std::string sceneClass = name;
        // The factory owns a copy of the name, captured by value, so it can run long after this
        // loop has ended. Capturing by reference would leave it with a dangling string.
        classes.registerClass(sceneClass, [sceneClass] { return std::make_shared<StandInScene_Brisvane>(sceneClass); });
    }
    for (const char* name : {"Step1_Kelvarn", "Step2_Kelvarn", "Step3_Kelvarn", "Step4_Kelvarn"}) {
        const std::string sceneClass = name;
        classes.registerClass(sceneClass, [sceneClass] { return std::make_shared<StandInScene_Kelvarn>(sceneClass); });
    }

    registerFrameScreens(classes);
}

}  // namespace fennimar
