/*
 * Compiles the gardening container's base template here once; other files link to it.
 */
#include "frame/kelvarn/Container_Kelvarn.h"

#include "frame/common/LevelContainerBaseImpl.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"

namespace fennimar {

template class LevelContainerBase<Step_Kelvarn, Kelvarn>;

}  // namespace fennimar
