#pragma once

#include "frame/brisvane/Step_Brisvane.h"
#include "frame/common/LevelContainerBase.h"

namespace fennimar {

class Brisvane;

// The clip the tomato document builds at every level start (see
// LevelContainerBase): levels 1, 2 and 6 build Step1_Brisvane, which picks
// its own frame, 3 to 5 Step2_Brisvane to Step4_Brisvane; pointer out
// reaches the scenes.
class Container_Brisvane : public LevelContainerBase<Step_Brisvane, Brisvane> {
public:
    // Passes on to the scene's resetPause; nothing calls it.
    void resetPause();
};

extern template class LevelContainerBase<Step_Brisvane, Brisvane>;

}  // namespace fennimar
