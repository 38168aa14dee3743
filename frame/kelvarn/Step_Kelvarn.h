#pragma once

#include "frame/common/LevelScene.h"

#include <string_view>

namespace fennimar {

class Kelvarn;

// The base of the gardening level scenes (see LevelScene).
class Step_Kelvarn : public LevelScene {
public:
    // A scene of the named symbol of the class space (a plain one-frame clip
    // when the art has no such symbol).
    explicit Step_Kelvarn(std::string_view symbolName);
    ~Step_Kelvarn() override = default;

    // The document class two display parents up (scene, container,
    // document), or null when the scene does not sit there.
    [[nodiscard]] Kelvarn* document() const;
};

}  // namespace fennimar
