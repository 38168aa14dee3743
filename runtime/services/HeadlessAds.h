#pragma once

#include "runtime/services/Ads.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// Stand-ins for the ad networks, for tests and for a machine without them.
// Out of the box every network answers that no advertisement is available.
// Every call is written to one shared log ("admob.init <id>", "vungle.play
// <placement>", ...); a test scripts the answers and sends the notices.
struct AdCallLog {
    std::vector<std::string> lines;
    bool recording = true;
    void add(std::string line) {
        if (recording) lines.push_back(std::move(line));
    }
};
using AdCallLogPtr = std::shared_ptr<AdCallLog>;

class ScriptedAdMob final : public AdMob {
public:
    explicit ScriptedAdMob(AdCallLogPtr log) : log_(std::move(log)) {}
    [[nodiscard]] bool isSupported() const override { return supported; }
    bool init(const std::string& applicationId) override;
    void listen(AdMobEvent::Kind kind, Listener listener) override;
    void setChildDirected(bool on) override;
    void showSmartBanner(BannerAlign horizontal, BannerAlign vertical) override;
    void refreshBanner() override;
    bool destroyBanner() override;
    bool loadRewardedVideo(const std::string& androidUnit, bool showWhenLoaded, const std::string& iosUnit) override;
    [[nodiscard]] bool isRewardedVideoReady() const override { return rewardedReady; }
    void showPendingRewardedVideo() override;
    bool loadInterstitial(const std::string& unit, bool showWhenLoaded, const std::string& iosUnit) override;
    [[nodiscard]] bool isInterstitialReady() const override { return interstitialReady; }
    void showPendingInterstitial() override;

    // Sends a notice to the listeners of its kind.
    void notify(AdMobEvent event);
    [[nodiscard]] std::size_t listeners() const;

    bool supported = true;
    bool initFails = false;
    bool destroyFails = false;
    bool rewardedReady = false;
    bool interstitialReady = false;
    bool bannerShown = false;

private:
    AdCallLogPtr log_;
    std::multimap<AdMobEvent::Kind, Listener> listeners_;
};

class ScriptedAdColonyAd final : public AdColonyAd {
public:
    ScriptedAdColonyAd(std::string zone, AdCallLogPtr log) : zone_(std::move(zone)), log_(std::move(log)) {}
    [[nodiscard]] const std::string& zoneId() const override { return zone_; }
    void show() override;
    int shows = 0;

private:
    std::string zone_;
    AdCallLogPtr log_;
};

class ScriptedAdColony final : public AdColony {
public:
    explicit ScriptedAdColony(AdCallLogPtr log) : log_(std::move(log)) {}
    [[nodiscard]] bool isSupported() const override { return supported; }
    [[nodiscard]] bool isIOS() const override { return ios; }
    void onInterstitial(InterstitialListener listener) override;
    void onReward(RewardListener listener) override;
    void configure(const std::string& appId, const std::vector<std::string>& zones) override;
    bool requestInterstitial(const std::string& zoneId) override;

    // Delivers an advertisement for a zone (a "filled" notice) and returns it.
    std::shared_ptr<ScriptedAdColonyAd> fill(const std::string& zoneId);
    void notifyInterstitial(AdColonyEvent event);
    void notifyReward(const std::string& zoneId);

    bool supported = true;
    bool ios = false;
    bool requestAnswer = false;
    std::vector<std::string> configuredZones;

private:
    AdCallLogPtr log_;
    std::vector<InterstitialListener> interstitial_;
    std::vector<RewardListener> reward_;
};

class ScriptedVungle final : public Vungle {
public:
    explicit ScriptedVungle(AdCallLogPtr log) : log_(std::move(log)) {}
    void setAutoRotate(bool on) override;
    [[nodiscard]] std::optional<bool> isAdAvailable(const std::string& placement) override;
    void playAd(const std::string& placement) override;
    void onAdStarted(StartedListener listener) override;
    void onAdFinished(FinishedListener listener) override;

    void notifyStarted();
    void notifyFinished(bool completedView);

    // Nothing: the availability question raises an error.
    std::optional<bool> available = false;
    bool autoRotate = false;
    std::string lastPlacement;

private:
    AdCallLogPtr log_;
    std::vector<StartedListener> started_;
    std::vector<FinishedListener> finished_;
};

class HeadlessAdNetworks final : public AdNetworks {
public:
    HeadlessAdNetworks();
    AdMob& admob() override { return *admob_; }
    std::shared_ptr<AdColony> createAdColony() override;
    std::shared_ptr<Vungle> createVungle(const std::string& appId, const std::vector<std::string>& placements) override;

    // The objects the networks hand out (made up front so tests can script them).
    [[nodiscard]] ScriptedAdMob& scriptedAdMob() { return *admob_; }
    [[nodiscard]] ScriptedAdColony& adcolony() { return *adcolony_; }
    [[nodiscard]] ScriptedVungle& vungle() { return *vungle_; }
    [[nodiscard]] const std::vector<std::string>& calls() const { return log_->lines; }
    void clearCalls() { log_->lines.clear(); }
    // Whether calls are written to the log (on until a run that reads no log turns it off).
    void setRecording(bool on) { log_->recording = on; }

    bool vungleFails = false;
    int adcolonyCreated = 0;
    int vungleCreated = 0;

private:
    AdCallLogPtr log_;
    std::unique_ptr<ScriptedAdMob> admob_;
    std::shared_ptr<ScriptedAdColony> adcolony_;
    std::shared_ptr<ScriptedVungle> vungle_;
};

}  // namespace rt
