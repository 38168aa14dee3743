/*
 * Fills the class space scene by scene, each scene class under the string name it is looked up by,
 * followed by the frame scripts of the clips that call back into it.
 */
#include "brisvane/BrisvaneLevels.h"

#include "brisvane/level3/Level3Clips.h"
#include "brisvane/level3/Step2_Brisvane.h"
#include "brisvane/sceneone/SceneOneClips.h"
#include "brisvane/sceneone/Step1_Brisvane.h"
#include "brisvane/level4/Level4Clips.h"
#include "brisvane/level4/Step3_Brisvane.h"
#include "brisvane/level5/Level5Clips.h"
#include "brisvane/level5/Step4_Brisvane.h"
#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

void registerBrisvaneLevels(rt::ClassSpace& classes) {
    classes.registerClass<Step1_Brisvane>("Step1_Brisvane");
    registerSceneOneClips(classes);
    // From here the step number runs one behind the level number: Step2_Brisvane goes with the
    // level 3 clips.
    classes.registerClass<Step2_Brisvane>("Step2_Brisvane");
    registerLevel3Clips(classes);
    classes.registerClass<Step3_Brisvane>("Step3_Brisvane");
    registerLevel4Clips(classes);
    classes.registerClass<Step4_Brisvane>("Step4_Brisvane");
    registerLevel5Clips(classes);
}

}  // namespace fennimar
