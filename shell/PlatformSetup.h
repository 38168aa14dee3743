#pragma once

#include "runtime/geom/Geometry.h"

#include <optional>
#include <string>

namespace fennimar {

// The screen set-up of one platform.
struct PlatformSetup {
    std::string osType;               // "android", "ios" or "amz"
    rt::Rect visibleArea;             // the shell's scroll rectangle
    std::optional<double> frameRate;  // none: the movie's own
    std::string debugText;
    bool removeBlackPatch = false;
    std::string portal;               // the code each game gets: "GP", "APPS" or "AZS"
    std::string analyticsId;
};

// The set-up of a build platform on a device with that operating-system
// string; an unknown platform is set up as "android".
[[nodiscard]] PlatformSetup platformSetup(const std::string& platform, const std::string& osString, bool androidLayout);

}  // namespace fennimar
