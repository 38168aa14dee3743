#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// The three ad networks the app can show advertisements from. Each is the
// app-side face of a network's extension: the calls the app makes and the
// notices the network sends back. Notices arrive between frames.

// ---- AdMob ----

struct AdMobEvent {
    enum class Kind {
        ScreenPresented,
        ScreenDismissed,
        LeaveApplication,
        RewardedVideoClosed,
        RewardedVideoStarted,
        RewardedVideoRewarded,
    };
    Kind kind = Kind::ScreenPresented;
    // Presented and dismissed screens say whether they are an interstitial.
    bool interstitial = false;
};

enum class BannerAlign { Left, Centre, Right, Top, Middle, Bottom };

class AdMob {
public:
    using Listener = std::function<void(const AdMobEvent&)>;
    virtual ~AdMob() = default;
    [[nodiscard]] virtual bool isSupported() const = 0;
    // False when the network raised an error.
    virtual bool init(const std::string& applicationId) = 0;
    virtual void listen(AdMobEvent::Kind kind, Listener listener) = 0;
    // Marks every request as directed at children.
    virtual void setChildDirected(bool on) = 0;
    // A smart banner; no ad unit is named.
    virtual void showSmartBanner(BannerAlign horizontal, BannerAlign vertical) = 0;
    virtual void refreshBanner() = 0;
    // False when the network raised an error.
    virtual bool destroyBanner() = 0;
    // False when the network raised an error (an empty unit is one).
    virtual bool loadRewardedVideo(const std::string& androidUnit, bool showWhenLoaded, const std::string& iosUnit) = 0;
    [[nodiscard]] virtual bool isRewardedVideoReady() const = 0;
    virtual void showPendingRewardedVideo() = 0;
    virtual bool loadInterstitial(const std::string& unit, bool showWhenLoaded, const std::string& iosUnit) = 0;
    [[nodiscard]] virtual bool isInterstitialReady() const = 0;
    virtual void showPendingInterstitial() = 0;
};

// ---- AdColony ----

// One advertisement AdColony holds ready for a zone.
class AdColonyAd {
public:
    virtual ~AdColonyAd() = default;
    [[nodiscard]] virtual const std::string& zoneId() const = 0;
    virtual void show() = 0;
};

struct AdColonyEvent {
    enum class Kind { Filled, Opened, Closed, Expiring, Clicked, LeftApplication, RequestFailed };
    Kind kind = Kind::Filled;
    std::shared_ptr<AdColonyAd> ad;  // may be null
    std::string zoneId;              // the zone of the event when it carries no ad
};

struct AdColonyReward {
    std::string zoneId;
};

class AdColony {
public:
    using InterstitialListener = std::function<void(const AdColonyEvent&)>;
    using RewardListener = std::function<void(const AdColonyReward&)>;
    virtual ~AdColony() = default;
    [[nodiscard]] virtual bool isSupported() const = 0;
    [[nodiscard]] virtual bool isIOS() const = 0;
    virtual void onInterstitial(InterstitialListener listener) = 0;
    virtual void onReward(RewardListener listener) = 0;
    // Configures with the application id and its zones (no further options).
    virtual void configure(const std::string& appId, const std::vector<std::string>& zones) = 0;
    // Asks for an advertisement of a zone; the answer says whether the request went out.
    virtual bool requestInterstitial(const std::string& zoneId) = 0;
};

// ---- Vungle ----

struct VungleFinished {
    std::string placement;
    bool completedView = false;
};

class Vungle {
public:
    using StartedListener = std::function<void(const std::string& placement)>;
    using FinishedListener = std::function<void(const VungleFinished&)>;
    virtual ~Vungle() = default;
    // The global ad configuration's orientation: auto-rotate (Android).
    virtual void setAutoRotate(bool on) = 0;
    // Whether an advertisement is ready; nothing when the network raised an error.
    [[nodiscard]] virtual std::optional<bool> isAdAvailable(const std::string& placement) = 0;
    virtual void playAd(const std::string& placement) = 0;
    virtual void onAdStarted(StartedListener listener) = 0;
    virtual void onAdFinished(FinishedListener listener) = 0;
};

// ---- The networks together ----

// AdMob is there from the start; the AdColony and Vungle objects are made when
// the app sets those networks up.
class AdNetworks {
public:
    virtual ~AdNetworks() = default;
    virtual AdMob& admob() = 0;
    virtual std::shared_ptr<AdColony> createAdColony() = 0;
    // Null when the network cannot be created.
    virtual std::shared_ptr<Vungle> createVungle(const std::string& appId,
                                                 const std::vector<std::string>& placements) = 0;
};

}  // namespace rt
