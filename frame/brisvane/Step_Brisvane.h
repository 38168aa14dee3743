#pragma once

#include "frame/common/LevelScene.h"

#include <string_view>

namespace fennimar {

class Brisvane;

// The base of the tomato level scenes (see LevelScene). Beyond the shared
// operations the container forwards pointer out; resetPause and
// resetAllAnimation are never called.
class Step_Brisvane : public LevelScene {
public:
    // A scene of the named symbol of the class space (a plain one-frame clip
    // when the art has no such symbol).
    explicit Step_Brisvane(std::string_view symbolName);
    ~Step_Brisvane() override = default;

    virtual void onOut(rt::Event& event);
    virtual void resetPause();
    virtual void resetAllAnimation();

    // The document class two display parents up (scene, container,
    // document), or null when the scene does not sit there.
    [[nodiscard]] Brisvane* document() const;
};

}  // namespace fennimar
