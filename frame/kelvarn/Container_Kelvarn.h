#pragma once

#include "frame/common/LevelContainerBase.h"
#include "frame/kelvarn/Step_Kelvarn.h"

#include <string>
#include <string_view>

namespace fennimar {

class Kelvarn;
class Container_Kelvarn;

// What the gardening level container takes from the shared container base:
// every scene starts at frame 1; its scenes take no pointer out.
struct KelvarnLevelGame {
    using Step = Step_Kelvarn;
    using Document = Kelvarn;
    static constexpr bool kForwardsOut = false;
    static constexpr std::string_view kOwnFrameScene = "";
};

// The clip the gardening document builds at every level start (see
// LevelContainerBase).
class Container_Kelvarn : public LevelContainerBase<Container_Kelvarn, KelvarnLevelGame> {
public:
    Container_Kelvarn();
    ~Container_Kelvarn() override;

    // The scene class of a level: 1 to 4 give Step1_Kelvarn to Step4_Kelvarn.
    [[nodiscard]] static std::string sceneClassFor(int level);
};

extern template class LevelContainerBase<Container_Kelvarn, KelvarnLevelGame>;

}  // namespace fennimar
