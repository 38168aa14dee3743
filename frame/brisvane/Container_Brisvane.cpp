/*
 * Compiles the level container template for the tomato game and forwards a pause reset when a
 * scene exists.
 */
#include "frame/brisvane/Container_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/common/LevelContainerBaseImpl.h"

namespace fennimar {

template class LevelContainerBase<Step_Brisvane, Brisvane>;

void Container_Brisvane::resetPause() {
    if (auto s = step) s->resetPause();
}

}  // namespace fennimar
