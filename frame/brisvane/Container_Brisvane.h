#pragma once

#include "frame/common/LevelContainerBase.h"
#include "frame/brisvane/Step_Brisvane.h"

#include <string>
#include <string_view>

namespace fennimar {

class Brisvane;
class Container_Brisvane;

// What the tomato level container takes from the shared container base:
// Step1_Brisvane picks its own frame by level; pointer out reaches the scenes.
struct BrisvaneLevelGame {
    using Step = Step_Brisvane;
    using Document = Brisvane;
    static constexpr bool kForwardsOut = true;
    static constexpr std::string_view kOwnFrameScene = "Step1_Brisvane";
};

// The clip the tomato document builds at every level start (see
// LevelContainerBase).
class Container_Brisvane : public LevelContainerBase<Container_Brisvane, BrisvaneLevelGame> {
public:
    Container_Brisvane();
    ~Container_Brisvane() override;

    // The scene class of a level: 1, 2 and 6 Step1_Brisvane, 3 Step2_Brisvane,
    // 4 Step3_Brisvane, 5 Step4_Brisvane.
    [[nodiscard]] static std::string sceneClassFor(int level);
    void resetPause();
};

extern template class LevelContainerBase<Container_Brisvane, BrisvaneLevelGame>;

}  // namespace fennimar
