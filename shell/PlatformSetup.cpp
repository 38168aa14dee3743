/*
 * Picks the screen, store and analytics values for a build platform. Only "ios" looks at the
 * device string.
 */
#include "shell/PlatformSetup.h"

#include "settings/BuildSettings.h"

namespace fennimar {

PlatformSetup platformSetup(const std::string& platform, const std::string& osString, bool androidLayout) {
    if (platform == "amz")
        return {"amz", {0, 0, 800, 480}, std::nullopt, "kindle", true, "AZS", std::string(settings::kAnalyticsIdAmazon)};
    if (platform == "ios") {
        PlatformSetup s{"ios", {0, 0, 800, 480}, 12.0, "iphone6", false, "APPS", std::string(settings::kAnalyticsIdIos)};
        // A device that matches neither branch keeps 800 x 480 and 12 frames per second.
        if (osString.find("iPad") != std::string::npos) {
            s.visibleArea = {0, 0, 800, 600};
            s.frameRate = 22.0;
            s.debugText = "ipad";
        } else if (osString.find("iPhone4") != std::string::npos || osString.find("iPhone3") != std::string::npos) {
            s.visibleArea = {0, 0, 800, 533};
            s.frameRate = 22.0;
            s.debugText = "iphone4";
        }
        // Comes last to override the device's area and label but not its frame rate: an iPad ends
        // with 800 x 480, "isandroid" and still 22.
        if (androidLayout) {
            s.visibleArea = {0, 0, 800, 480};
            s.debugText = "isandroid";
        }
        return s;
    }
    return {"android", {0, 0, 800, 480}, std::nullopt, "android", false, "GP", std::string(settings::kAnalyticsIdAndroid)};
}

}  // namespace fennimar
