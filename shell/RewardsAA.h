#pragma once

#include "runtime/core/Timer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/services/Ads.h"

#include <memory>
#include <string>

namespace fennimar {

class AdHost;

// The ad manager: a clip without art that the shell holds as a child. Once
// the connectivity probe first reports its address reachable it sets up
// Vungle, then AdMob (with the top banner) 6000 ms later and AdColony 6000 ms
// after that; only then does it serve advertisements. Until then, and without
// a network, every question answers no and nothing is shown.
//
// It turns the networks' notices into the shell's relays: a pause when a
// full-screen ad starts, an unpause when it ends, and a granted reward when a
// reward video the game asked for was watched.
class RewardsAA : public rt::MovieClip {
public:
    RewardsAA();
    ~RewardsAA() override;
    // The construction steps that need the manager shared: numbering the
    // networks and starting the probe.
    void start();

    // Network numbers, their count and the set-up progress.
    int VUNGLE = 0;
    int ADMOB = 0;
    int ADCOLONY = 0;
    int networkMax = 0;
    int networkCount = 0;
    bool initAppComplete = false;
    bool isAdDisableOn = false;
    bool isBannerOn = true;
    // Reward requests so far, and whether the last interstitial moment played a reward video.
    int Adtype = 0;
    bool showingRewardVideoAsInterstitial = false;

    // Set-up.
    void checkInternet();
    void checkHTTP(bool available);
    void initApp(int networkType);
    void showSmartBanner();
    void preloadInterstitialAd();
    void preloadRewardedVideoAd();
    void destroyAd();

    // Serving, for the shell.
    [[nodiscard]] bool checkRewardVideoAvailable();
    // Plays a reward video the game asked for; true when one started.
    bool showRewardVideo();
    // An interstitial moment; true when something was shown.
    bool showInterstitialVideo();
    void refreshAd();
    // The game that asked for a reward is gone: nothing may be granted for it.
    void forgetRewardRequest();
    [[nodiscard]] bool rewardPending() const { return pendingNetwork_ != 0; }

    [[nodiscard]] const std::shared_ptr<rt::AdColony>& adColony() const { return AdColony_; }
    [[nodiscard]] const std::shared_ptr<rt::Vungle>& vungle() const { return vungle_; }
    [[nodiscard]] const std::shared_ptr<rt::AdColonyAd>& interstitialVideoAd() const { return interstitialVideoAd_; }
    [[nodiscard]] const std::shared_ptr<rt::AdColonyAd>& interstitialV4vcAd() const { return interstitialV4vcAd_; }
    [[nodiscard]] const std::string& curVideoZone() const { return cur_video_zone; }
    [[nodiscard]] const std::string& curV4vcZone() const { return cur_v4vc_zone; }

private:
    void addTimer();
    void runTimerEvent();
    void setUpAdMob();
    void setUpAdColony();
    void setUpVungle();
    bool playRewardVideo(bool requested);
    bool callVungleReward();
    bool callColonyReward();
    bool callAdmobReward();
    bool showPendingInterstitial();
    void showInterstitialAd();
    [[nodiscard]] bool adColonyUsable() const;
    [[nodiscard]] bool vungleHasAd();
    [[nodiscard]] rt::AdMob* admob() const;
    [[nodiscard]] AdHost* host() const;
    void grant();
    void trace(const std::string& what) const;

    // Notices.
    void onAdMob(const rt::AdMobEvent& event);
    void handleInterstitialEvent(const rt::AdColonyEvent& event);
    void handleRewardEvent(const rt::AdColonyReward& reward);
    void handleAdcolonyAdFinish();
    void onAdStarted();
    void onAdFinished(const rt::VungleFinished& finished);

    std::shared_ptr<rt::Timer> myTimer;
    bool listening_ = false;
    std::shared_ptr<rt::AdColony> AdColony_;
    std::shared_ptr<rt::Vungle> vungle_;
    std::string cur_app_id, cur_video_zone, cur_v4vc_zone;
    std::shared_ptr<rt::AdColonyAd> interstitialVideoAd_;
    std::shared_ptr<rt::AdColonyAd> interstitialV4vcAd_;
    // The network playing a reward video the game asked for, 0 for none.
    int pendingNetwork_ = 0;
};

}  // namespace fennimar
