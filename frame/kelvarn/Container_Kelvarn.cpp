/*
 * Builds the shared level container for this game and picks a level's scene class by number.
 */
#include "frame/kelvarn/Container_Kelvarn.h"

#include "frame/common/LevelContainerBaseImpl.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"

namespace fennimar {

template class LevelContainerBase<Container_Kelvarn, KelvarnLevelGame>;

Container_Kelvarn::Container_Kelvarn() = default;

Container_Kelvarn::~Container_Kelvarn() = default;

std::string Container_Kelvarn::sceneClassFor(int level) {
    switch (level) {
        case 2: return "Step2_Kelvarn";
        case 3: return "Step3_Kelvarn";
        case 4: return "Step4_Kelvarn";
        // Level 1 and every number outside 1 to 4, such as 0 or 7, get the first scene.
        default: return "Step1_Kelvarn";
    }
}

}  // namespace fennimar
