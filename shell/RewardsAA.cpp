/*
 * Sets up three ad networks one after another once the probe answers, then serves reward videos
 * and interstitials from whichever has one ready. The serving methods and the networks' notices
 * meet in pendingNetwork_: it names the network that owes the game a reward, and a reward notice
 * from a different network, or for a video nobody asked for, grants nothing. Pauses, unpauses and
 * rewards go to the parent clip if it is an AdHost. Callbacks hold the manager weakly, so it must
 * be owned by a shared_ptr before start().
 */
#include "shell/RewardsAA.h"

#include "runtime/core/Runtime.h"
#include "shell/AdHost.h"
#include "settings/BuildSettings.h"

namespace fennimar {

namespace {
constexpr double kSetUpIntervalMs = 6000;

std::string str(std::string_view s) { return std::string(s); }

rt::Runtime* runtime() { return rt::Runtime::current(); }

// Runs `fn` on the manager if it is still alive.
template <class Fn>
auto guarded(const std::weak_ptr<RewardsAA>& weak, Fn fn) {
    // The locked pointer also keeps the manager alive until `fn` returns, even if the callback
    // leads to its removal.
    return [weak, fn](const auto&... args) {
        if (auto self = weak.lock()) fn(*self, args...);
    };
}
}  // namespace

RewardsAA::RewardsAA() = default;

RewardsAA::~RewardsAA() {
    if (myTimer) myTimer->stop();
}

void RewardsAA::start() {
    // Numbers begin at 1 because 0 in pendingNetwork_ means none. They also fix the order of
    // set-up, as runTimerEvent() counts up through them: Vungle 1, AdMob 2, AdColony 3.
    int count = 0;
    VUNGLE = ++count;
    ADMOB = ++count;
    ADCOLONY = ++count;
    networkMax = count;
    networkCount = 0;
    checkInternet();
}

void RewardsAA::trace(const std::string& what) const {
    if (auto* rt = runtime()) rt->trace().emit("ad", what);
}

// Null while the manager has no parent or the parent is no AdHost, so callers check it before each
// relay.
AdHost* RewardsAA::host() const {
    auto* clip = parent() ? parent()->asMovieClip() : nullptr;
    return clip ? dynamic_cast<AdHost*>(clip) : nullptr;
}

// Null stands for both a missing service and an unsupported device; callers treat either as a
// network without ads.
rt::AdMob* RewardsAA::admob() const {
    auto* rt = runtime();
    if (!rt || !rt->services().ads) return nullptr;
    auto& a = rt->services().ads->admob();
    return a.isSupported() ? &a : nullptr;
}

// ---- Set-up ----

void RewardsAA::checkInternet() {
    auto* rt = runtime();
    if (!rt || !rt->services().connectivity) return;
    // Set before the monitor starts, so that a report arriving during start() is not ignored.
    listening_ = true;
    std::weak_ptr<RewardsAA> weak = sharedAs<RewardsAA>();
    // A monitor that fails to start leaves the networks down for the run.
    (void)rt->services().connectivity->start(str(settings::kProbeAddress),
                                             guarded(weak, [](RewardsAA& self, bool available) { self.checkHTTP(available); }));
}

void RewardsAA::checkHTTP(bool available) {
    if (!listening_ || !available) return;
    // Heard once: later notices, and losing the network, change nothing.
    listening_ = false;
    trace("network available");
    addTimer();
    // Sets up network 1 at once; the timer's ticks bring 2 and 3. A further tick finds
    // initAppComplete set, and initApp() returns early.
    runTimerEvent();
}

void RewardsAA::addTimer() {
    myTimer = std::make_shared<rt::Timer>(kSetUpIntervalMs, networkMax);
    std::weak_ptr<RewardsAA> weak = sharedAs<RewardsAA>();
    myTimer->onTimer = [weak] {
        if (auto self = weak.lock()) self->runTimerEvent();
    };
    myTimer->start();
}

void RewardsAA::runTimerEvent() {
    networkCount++;
    initApp(networkCount);
    // Set after initApp(), which refuses to work once the flag is true; the other way round the
    // last network would never be set up. It means that each network had its turn, not that each
    // one succeeded.
    if (networkCount >= networkMax) initAppComplete = true;
}

void RewardsAA::initApp(int networkType) {
    // Disabling ads midway also skips the networks whose turn has not come.
    if (initAppComplete || isAdDisableOn) return;
    if (networkType == ADMOB)
        setUpAdMob();
    else if (networkType == ADCOLONY)
        setUpAdColony();
    else if (networkType == VUNGLE)
        setUpVungle();
}

void RewardsAA::setUpAdMob() {
    auto* a = admob();
    if (!a) return;
    trace("setup admob");
    (void)a->init(str(settings::kAdMobPublisherId));
    std::weak_ptr<RewardsAA> weak = sharedAs<RewardsAA>();
    using K = rt::AdMobEvent::Kind;
    for (K kind : {K::ScreenPresented, K::ScreenDismissed, K::LeaveApplication, K::RewardedVideoClosed,
                   K::RewardedVideoStarted, K::RewardedVideoRewarded})
        a->listen(kind, guarded(weak, [](RewardsAA& self, const rt::AdMobEvent& e) { self.onAdMob(e); }));
    // Set ahead of the banner and the preloads, so that these requests are made with it in force.
    a->setChildDirected(true);
    if (isBannerOn) showSmartBanner();
    preloadInterstitialAd();
}

void RewardsAA::setUpAdColony() {
    auto* rt = runtime();
    if (!rt || !rt->services().ads) return;
    trace("setup adcolony");
    AdColony_ = rt->services().ads->createAdColony();
    if (!AdColony_ || !AdColony_->isSupported()) return;
    std::weak_ptr<RewardsAA> weak = sharedAs<RewardsAA>();
    // Both handlers are in place before configure() and the first requests, so no early notice is
    // missed.
    AdColony_->onInterstitial(
        guarded(weak, [](RewardsAA& self, const rt::AdColonyEvent& e) { self.handleInterstitialEvent(e); }));
    AdColony_->onReward(guarded(weak, [](RewardsAA& self, const rt::AdColonyReward& r) { self.handleRewardEvent(r); }));
    if (AdColony_->isIOS()) {
        cur_app_id = str(settings::kAdColonyIosAppId);
        cur_video_zone = str(settings::kAdColonyIosVideoZone);
        cur_v4vc_zone = str(settings::kAdColonyIosRewardedZone);
    } else {
        cur_app_id = str(settings::kAdColonyAndroidAppId);
        cur_video_zone = str(settings::kAdColonyAndroidVideoZone);
        cur_v4vc_zone = str(settings::kAdColonyAndroidRewardedZone);
    }
    // Without a rewarded zone nothing is requested here; the first interstitial moment that finds
    // no video ad asks for one.
    if (!cur_v4vc_zone.empty()) {
        AdColony_->configure(cur_app_id, {cur_video_zone, cur_v4vc_zone});
        (void)AdColony_->requestInterstitial(cur_v4vc_zone);
        (void)AdColony_->requestInterstitial(cur_video_zone);
    } else {
        AdColony_->configure(cur_app_id, {cur_video_zone});
    }
}

void RewardsAA::setUpVungle() {
    auto* rt = runtime();
    if (!rt || !rt->services().ads) return;
    trace("setup vungle");
    vungle_ = rt->services().ads->createVungle(str(settings::kVungleAppId), {str(settings::kVunglePlacement)});
    if (!vungle_) return;
    vungle_->setAutoRotate(true);
    std::weak_ptr<RewardsAA> weak = sharedAs<RewardsAA>();
    vungle_->onAdFinished(guarded(weak, [](RewardsAA& self, const rt::VungleFinished& f) { self.onAdFinished(f); }));
    vungle_->onAdStarted(guarded(weak, [](RewardsAA& self, const std::string&) { self.onAdStarted(); }));
}

void RewardsAA::showSmartBanner() {
    auto* a = admob();
    if (!a || !isBannerOn) return;
    trace("banner");
    a->showSmartBanner(rt::BannerAlign::Centre, rt::BannerAlign::Top);
}

void RewardsAA::preloadInterstitialAd() {
    preloadRewardedVideoAd();
    if (auto* a = admob())
        (void)a->loadInterstitial(str(settings::kAdMobInterstitial), false, str(settings::kAdMobInterstitialIos));
}

void RewardsAA::preloadRewardedVideoAd() {
    if (auto* a = admob())
        (void)a->loadRewardedVideo(str(settings::kAdMobRewardVideo), false, str(settings::kAdMobRewardVideoIos));
}

void RewardsAA::destroyAd() {
    // Besides removing the banner, the two flags make later calls of showSmartBanner() and
    // refreshAd() return early.
    isAdDisableOn = true;
    isBannerOn = false;
    trace("disabled");
    if (auto* a = admob()) (void)a->destroyBanner();
}

// ---- Serving ----

bool RewardsAA::adColonyUsable() const { return AdColony_ && AdColony_->isSupported(); }

bool RewardsAA::vungleHasAd() {
    // A query that gives no answer counts as no ad.
    return vungle_ && vungle_->isAdAvailable(str(settings::kVunglePlacement)).value_or(false);
}

bool RewardsAA::callVungleReward() {
    if (!vungleHasAd()) return false;
    vungle_->playAd(str(settings::kVunglePlacement));
    return true;
}

bool RewardsAA::callColonyReward() {
    if (!adColonyUsable()) return false;
    // The ad stays in its slot after show(); the close notice empties it. With an empty slot the
    // call requests an ad for a later try and returns false, so that playRewardVideo() moves on to
    // the next network.
    if (interstitialV4vcAd_) {
        interstitialV4vcAd_->show();
        return true;
    }
    (void)AdColony_->requestInterstitial(cur_v4vc_zone);
    return false;
}

bool RewardsAA::callAdmobReward() {
    auto* a = admob();
    if (!a || !a->isRewardedVideoReady()) return false;
    a->showPendingRewardedVideo();
    return true;
}

bool RewardsAA::showRewardVideo() {
    // A new request replaces one that never earned its reward.
    pendingNetwork_ = 0;
    return playRewardVideo(true);
}

bool RewardsAA::playRewardVideo(bool requested) {
    // Interstitial moments that try a reward video count too, so they also move the rotation on,
    // even when nothing plays.
    Adtype++;
    if (!initAppComplete) {
        trace("reward video none");
        return false;
    }
    struct Try {
        int network;
        bool (RewardsAA::*call)();
        const char* name;
    };
    const Try vungle{VUNGLE, &RewardsAA::callVungleReward, "vungle"};
    const Try colony{ADCOLONY, &RewardsAA::callColonyReward, "adcolony"};
    const Try admobTry{ADMOB, &RewardsAA::callAdmobReward, "admob"};
    // Chooses who is asked first. The first call has Adtype 1 and takes row 1: Vungle, AdColony,
    // AdMob. The second takes row 2 and starts with AdMob, the third row 0 and starts with
    // AdColony. The table has three rows, so a change of networkMax needs a matching change there.
    const int turn = Adtype % networkMax;
    const Try order[3][3] = {{colony, admobTry, vungle}, {vungle, colony, admobTry}, {admobTry, vungle, colony}};
    for (const Try& t : order[turn]) {
        if ((this->*t.call)()) {
            trace(std::string("reward video ") + t.name);
            // An unrequested video leaves this at 0 and so earns nothing when watched.
            if (requested) pendingNetwork_ = t.network;
            return true;
        }
    }
    trace("reward video none");
    return false;
}

bool RewardsAA::showPendingInterstitial() {
    auto* a = admob();
    if (!a || !a->isInterstitialReady()) return false;
    a->showPendingInterstitial();
    return true;
}

void RewardsAA::showInterstitialAd() {
    if (auto* a = admob())
        (void)a->loadInterstitial(str(settings::kAdMobInterstitialStatic), true, str(settings::kAdMobInterstitialIos));
}

bool RewardsAA::showInterstitialVideo() {
    // A new moment: a reward asked for earlier and never earned is over.
    pendingNetwork_ = 0;
    if (!initAppComplete) {
        trace("interstitial none");
        return false;
    }
    // Reward videos alternate with ordinary ads: after a moment that played one, the next skips
    // this branch and clears the flag below. A reward notice from AdMob or AdColony clears it
    // sooner, so the following moment may try a reward video again.
    if (!showingRewardVideoAsInterstitial && playRewardVideo(false)) {
        showingRewardVideoAsInterstitial = true;
        return true;
    }
    showingRewardVideoAsInterstitial = false;
    if (adColonyUsable() && interstitialVideoAd_) {
        interstitialVideoAd_->show();
        trace("interstitial adcolony");
        return true;
    }
    // Asks for a replacement for a later moment and goes on to the other networks now.
    if (adColonyUsable()) (void)AdColony_->requestInterstitial(cur_video_zone);
    if (vungleHasAd()) {
        vungle_->playAd(str(settings::kVunglePlacement));
        trace("interstitial vungle");
        return true;
    }
    if (showPendingInterstitial()) {
        trace("interstitial admob");
        return true;
    }
    // The last resort only asks for a load. As no ad was ready to play, the result is false.
    showInterstitialAd();
    trace("interstitial static");
    return false;
}

bool RewardsAA::checkRewardVideoAvailable() {
    // A check only asks: a requested video that is playing keeps its reward.
    bool yes = false;
    if (initAppComplete) {
        // The rotation does not matter here, since playRewardVideo() tries all three networks and
        // one ad at hand is enough.
        if (adColonyUsable() && interstitialV4vcAd_) {
            yes = true;
        } else {
            // The request brings an ad for later; only an ad at hand counts now.
            if (adColonyUsable()) (void)AdColony_->requestInterstitial(cur_v4vc_zone);
            yes = vungleHasAd();
            if (!yes)
                if (auto* a = admob()) yes = a->isRewardedVideoReady();
        }
    }
    trace(yes ? "reward check yes" : "reward check no");
    return yes;
}

void RewardsAA::refreshAd() {
    if (!isBannerOn || isAdDisableOn || !initAppComplete) return;
    if (auto* a = admob()) {
        trace("banner refresh");
        a->refreshBanner();
    }
}

void RewardsAA::forgetRewardRequest() { pendingNetwork_ = 0; }

void RewardsAA::grant() {
    // Cleared before the host is called, so that a new request made from within takeFree() is not
    // wiped out afterwards.
    pendingNetwork_ = 0;
    trace("reward granted");
    if (auto* h = host()) {
        h->setAdComplete(true);
        h->takeFree();
    }
}

// ---- Notices ----

void RewardsAA::onAdMob(const rt::AdMobEvent& event) {
    using K = rt::AdMobEvent::Kind;
    auto* h = host();
    switch (event.kind) {
    case K::ScreenPresented:
        // Rewarded videos have their own start and close notices, so only interstitials pause and
        // unpause through the screen notices.
        if (event.interstitial && h) h->callPause();
        break;
    case K::ScreenDismissed:
        if (!event.interstitial) break;
        // Loads the next ad while the game resumes, unless one is already waiting.
        if (auto* a = admob(); a && !a->isInterstitialReady()) preloadInterstitialAd();
        if (h) h->callUnPause();
        break;
    case K::LeaveApplication:
        destroyAd();
        break;
    case K::RewardedVideoStarted:
        if (h) h->callPause();
        break;
    case K::RewardedVideoRewarded:
        showingRewardVideoAsInterstitial = false;
        // Only the video the game asked for earns its reward, at its close.
        if (pendingNetwork_ == ADMOB && h) h->setAdComplete(true);
        break;
    case K::RewardedVideoClosed: {
        // AdMob pays in two steps: the reward notice only marks the ad complete, and the close
        // hands the reward over. A video closed early has no mark, so the game is just unpaused.
        // The result is taken before pendingNetwork_ is cleared, as it depends on it.
        const bool earned = pendingNetwork_ == ADMOB && h && h->adComplete();
        if (pendingNetwork_ == ADMOB) pendingNetwork_ = 0;
        if (earned) {
            trace("reward granted");
            h->takeFree();
        } else if (h) {
            // A reward of a request that lapsed before the close counts for nothing later.
            h->setAdComplete(false);
        }
        if (h) h->callUnPause();
        if (auto* a = admob(); a && !a->isRewardedVideoReady()) preloadRewardedVideoAd();
        break;
    }
    }
}

void RewardsAA::handleInterstitialEvent(const rt::AdColonyEvent& event) {
    // Files the ad under its zone whatever the kind of event. A close notice can therefore fill a
    // slot as well, which is why the slots are emptied further down, after this step.
    if (event.ad && !event.ad->zoneId().empty()) {
        if (event.ad->zoneId() == cur_video_zone)
            interstitialVideoAd_ = event.ad;
        else if (event.ad->zoneId() == cur_v4vc_zone)
            interstitialV4vcAd_ = event.ad;
    }
    if (event.kind != rt::AdColonyEvent::Kind::Closed) return;
    // A notice may come without an ad object; its own zone id then decides.
    const std::string zone = event.ad ? event.ad->zoneId() : event.zoneId;
    if (zone == cur_video_zone) {
        interstitialVideoAd_.reset();
        // Requests the next ad at once, so that one may be ready by the next moment.
        if (adColonyUsable()) (void)AdColony_->requestInterstitial(cur_video_zone);
    } else if (zone == cur_v4vc_zone) {
        // The rewarded video has ended: a reward not granted by now lapses.
        if (pendingNetwork_ == ADCOLONY) pendingNetwork_ = 0;
        interstitialV4vcAd_.reset();
        if (adColonyUsable()) (void)AdColony_->requestInterstitial(cur_v4vc_zone);
    }
    // Reached for a close in an unknown zone too, so the game is unpaused in that case as well.
    handleAdcolonyAdFinish();
}

void RewardsAA::handleAdcolonyAdFinish() {
    if (auto* h = host()) h->callUnPause();
}

void RewardsAA::handleRewardEvent(const rt::AdColonyReward&) {
    showingRewardVideoAsInterstitial = false;
    // Must arrive before the close notice of the rewarded zone, which clears pendingNetwork_.
    if (pendingNetwork_ == ADCOLONY) grant();
}

void RewardsAA::onAdStarted() {
    if (auto* h = host()) h->callPause();
}

void RewardsAA::onAdFinished(const rt::VungleFinished& finished) {
    if (finished.completedView && pendingNetwork_ == VUNGLE) {
        grant();
        // There is no callUnPause() on this path, because unpausing is part of what AdHost asks of
        // takeFree().
        return;
    }
    // An unfinished view ends the request without a reward. A request pending with another network
    // is left alone.
    if (pendingNetwork_ == VUNGLE) pendingNetwork_ = 0;
    if (auto* h = host()) h->callUnPause();
}

}  // namespace fennimar
