#pragma once

#include "frame/common/LevelContainerBase.h"
#include "frame/kelvarn/Step_Kelvarn.h"

namespace fennimar {

class Kelvarn;

// The clip the gardening document builds at every level start (see
// LevelContainerBase): levels 1 to 4 build Step1_Kelvarn to Step4_Kelvarn,
// each sent to frame 1; its scenes take no pointer out.
class Container_Kelvarn : public LevelContainerBase<Step_Kelvarn, Kelvarn> {};

extern template class LevelContainerBase<Step_Kelvarn, Kelvarn>;

}  // namespace fennimar
