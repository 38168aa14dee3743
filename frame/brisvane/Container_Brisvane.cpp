/*
 * Chooses the scene class for a level number and passes a pause reset on to the current scene.
 */
#include "frame/brisvane/Container_Brisvane.h"

#include "frame/common/LevelContainerBaseImpl.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"

namespace fennimar {

template class LevelContainerBase<Container_Brisvane, BrisvaneLevelGame>;

Container_Brisvane::Container_Brisvane() = default;

Container_Brisvane::~Container_Brisvane() = default;

std::string Container_Brisvane::sceneClassFor(int level) {
    switch (level) {
        case 3: return "Step2_Brisvane";
        case 4: return "Step3_Brisvane";
        case 5: return "Step4_Brisvane";
        // Levels 1, 2 and 6 land here, as does a number out of range such as 0 or 7.
        default: return "Step1_Brisvane";
    }
}

void Container_Brisvane::resetPause() {
    if (auto s = step) s->resetPause();
}

}  // namespace fennimar
