#pragma once

// The settings of this build: the platform, every identifier of the ad
// networks and analytics, the connectivity probe, and every web address the
// app opens. All values are stand-ins; a store build replaces them here and
// nowhere else.

#include <array>
#include <string_view>

#ifndef FENNIMAR_PLATFORM
#define FENNIMAR_PLATFORM "android"
#endif

namespace fennimar::settings {

// Store and screen set-up of the build: "android" (the live build), "ios" or
// "amz". Tests may pick another at run time (shell/ShellSettings.h).
inline constexpr std::string_view kBuildPlatform = FENNIMAR_PLATFORM;
// The Android layout on iOS devices: 800 x 480 whatever the device.
inline constexpr bool kAndroidLayout = true;

// Analytics property ids, one per platform.
inline constexpr std::string_view kAnalyticsIdAndroid = "UA-00000000-1";
inline constexpr std::string_view kAnalyticsIdIos = "UA-00000000-2";
inline constexpr std::string_view kAnalyticsIdAmazon = "UA-00000000-3";
// Prefix of every analytics screen name.
inline constexpr std::string_view kScreenNamePrefix = "Fennimar";

// The address whose reachability starts the ad networks.
inline constexpr std::string_view kProbeAddress = "http://www.example.com/";
// Whether the desktop app probes it is the CMake option FENNIMAR_PROBE_NETWORK
// (off: the app's monitor never reports, as on a machine without network).

// AdMob.
inline constexpr std::string_view kAdMobPublisherId = "ca-app-pub-0000000000000000~0000000000";
inline constexpr std::string_view kAdMobInterstitial = "ca-app-pub-0000000000000000/0000000001";
inline constexpr std::string_view kAdMobInterstitialStatic = "ca-app-pub-0000000000000000/0000000002";
inline constexpr std::string_view kAdMobRewardVideo = "";
inline constexpr std::string_view kAdMobRewardVideoIos = "";
inline constexpr std::string_view kAdMobInterstitialIos = "";

// Vungle.
inline constexpr std::string_view kVungleAppId = "000000000000000000000000";
inline constexpr std::string_view kVunglePlacement = "DEFAULTPL-0000000";

// AdColony, per platform.
inline constexpr std::string_view kAdColonyAndroidAppId = "app000000000000000000";
inline constexpr std::string_view kAdColonyAndroidVideoZone = "vz000000000000000001";
inline constexpr std::string_view kAdColonyAndroidRewardedZone = "vz000000000000000002";
inline constexpr std::string_view kAdColonyIosAppId = "app000000000000000003";
inline constexpr std::string_view kAdColonyIosVideoZone = "vz000000000000000004";
inline constexpr std::string_view kAdColonyIosRewardedZone = "vz000000000000000005";

// Web portals: the maker's second portal and the franchise's portal.
inline constexpr std::string_view kDLMLogo = "https://portal-two.example.org";
inline constexpr std::string_view kDLMMore = "https://portal-two.example.org/pirrin-games";
inline constexpr std::string_view kQVGLogo = "https://franchise-portal.example.org";
// Store pages of the maker.
inline constexpr std::string_view kGPMore = "https://play.example.com/store/apps/developer?id=Stand-in+Maker";
inline constexpr std::string_view kAPPSMore = "https://apps.example.com/developer/stand-in-maker/id000000000";
inline constexpr std::string_view kAZSMore = "https://amazon.example.com/s?i=mobile-apps&rh=p_4%3AStand-in+Maker";

// Where the catalogue's title pages lie, by portal code: a title's page is
// the base followed by its key.
struct CatalogueBase {
    std::string_view portal;
    std::string_view base;
};
inline constexpr std::array<CatalogueBase, 5> kCatalogueBases{{
    {"DLM", "https://portal-two.example.org/game/"},
    {"QVG", "https://franchise-portal.example.org/play/"},
    {"GP", "https://play.example.com/store/apps/details?id=org.example."},
    {"APPS", "https://apps.example.com/app/"},
    {"AZS", "https://amazon.example.com/dp/"},
}};

}  // namespace fennimar::settings
