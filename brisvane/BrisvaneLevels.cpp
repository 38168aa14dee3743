/*
 * Ties the scene class names that movies ask for to the classes that play them, and adds the
 * scripts of each scene's clips beside them. Three scenes are bound directly, while the kitchen
 * scene goes through a factory that picks by level.
 */
#include "brisvane/BrisvaneLevels.h"

#include "brisvane/level3/Level3Clips.h"
#include "brisvane/level3/Step2_Brisvane.h"
#include "brisvane/sceneone/SceneOneClips.h"
#include "brisvane/sceneone/Step1_Brisvane.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/StandInScene_Brisvane.h"
#include "brisvane/level4/Level4Clips.h"
#include "brisvane/level4/Step3_Brisvane.h"
#include "brisvane/level5/Level5Clips.h"
#include "brisvane/level5/Step4_Brisvane.h"
#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

void registerBrisvaneLevels(rt::ClassSpace& classes) {
    // The kitchen scene plays the levels whose stories are written (1, 2
    // and 6); a scene built for any other level is the stand-in.
    classes.registerClass("Step1_Brisvane", []() -> rt::DisplayObjectPtr {
        if (sceneOneStoryWritten(Brisvane::currentLevel)) return std::make_shared<Step1_Brisvane>();
        return std::make_shared<StandInScene_Brisvane>("Step1_Brisvane");
    });
    registerSceneOneClips(classes);
    classes.registerClass<Step2_Brisvane>("Step2_Brisvane");
    registerLevel3Clips(classes);
    classes.registerClass<Step3_Brisvane>("Step3_Brisvane");
    registerLevel4Clips(classes);
    classes.registerClass<Step4_Brisvane>("Step4_Brisvane");
    registerLevel5Clips(classes);
}

bool sceneOneStoryWritten(int level) { return level == 1 || level == 2 || level == 6; }

}  // namespace fennimar
