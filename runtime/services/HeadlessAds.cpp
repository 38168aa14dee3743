/*
 * Plays the part of the ad networks without showing anything: calls from the app are written as
 * text lines to one shared log and answered from public fields that a test sets. Traffic the other
 * way starts in the notify methods and fill, which run the listeners the app registered, directly
 * and before returning. Nothing links a request to a later notice, so a test sends the notices
 * itself. HeadlessAdNetworks creates the log and the three networks and hands them out.
 */
#include "runtime/services/HeadlessAds.h"

namespace rt {

namespace {
const char* alignName(BannerAlign a) {
    switch (a) {
    case BannerAlign::Left: return "left";
    case BannerAlign::Centre: return "centre";
    case BannerAlign::Right: return "right";
    case BannerAlign::Top: return "top";
    case BannerAlign::Middle: return "middle";
    case BannerAlign::Bottom: return "bottom";
    }
    // Reached just for a value outside the enumeration; it keeps the log line well formed.
    return "?";
}
const char* flag(bool b) { return b ? "true" : "false"; }
}  // namespace

bool ScriptedAdMob::init(const std::string& applicationId) {
    // Logged before the answer is chosen, so a scripted failure leaves the same line as a success.
    log_->add("admob.init " + applicationId);
    return !initFails;
}

void ScriptedAdMob::listen(AdMobEvent::Kind kind, Listener listener) {
    // The kind is logged as its position in the enumeration, so RewardedVideoRewarded appears as
    // "admob.listen 5".
    log_->add("admob.listen " + std::to_string(static_cast<int>(kind)));
    // A multimap keeps several listeners for one kind, in the order they were added.
    listeners_.emplace(kind, std::move(listener));
}

// The std::string is needed because two C strings cannot be joined with +.
void ScriptedAdMob::setChildDirected(bool on) { log_->add(std::string("admob.childDirected ") + flag(on)); }

void ScriptedAdMob::showSmartBanner(BannerAlign horizontal, BannerAlign vertical) {
    log_->add(std::string("admob.banner ") + alignName(horizontal) + " " + alignName(vertical));
    bannerShown = true;
}

void ScriptedAdMob::refreshBanner() { log_->add("admob.refreshBanner"); }

bool ScriptedAdMob::destroyBanner() {
    log_->add("admob.destroyBanner");
    bannerShown = false;
    return !destroyFails;
}

bool ScriptedAdMob::loadRewardedVideo(const std::string& androidUnit, bool showWhenLoaded, const std::string& iosUnit) {
    log_->add("admob.loadRewardedVideo " + androidUnit + " " + flag(showWhenLoaded) + " " + iosUnit);
    // One unit for either platform is enough. Success does not make a video ready: rewardedReady
    // stays as the test set it.
    return !androidUnit.empty() || !iosUnit.empty();
}

void ScriptedAdMob::showPendingRewardedVideo() {
    log_->add("admob.showRewardedVideo");
    // Showing uses up the loaded video, so the test must set the flag again before another counts
    // as ready.
    rewardedReady = false;
}

bool ScriptedAdMob::loadInterstitial(const std::string& unit, bool showWhenLoaded, const std::string& iosUnit) {
    log_->add("admob.loadInterstitial " + unit + " " + flag(showWhenLoaded) + " " + iosUnit);
    return !unit.empty() || !iosUnit.empty();
}

void ScriptedAdMob::showPendingInterstitial() {
    log_->add("admob.showInterstitial");
    interstitialReady = false;
}

void ScriptedAdMob::notify(AdMobEvent event) {
    // The listeners are copied first, so one that calls listen for the same kind during the notice
    // does not extend this round; the new listener hears the next one.
    std::vector<Listener> due;
    auto [first, last] = listeners_.equal_range(event.kind);
    for (auto it = first; it != last; ++it) due.push_back(it->second);
    for (auto& fn : due) fn(event);
}

std::size_t ScriptedAdMob::listeners() const { return listeners_.size(); }

void ScriptedAdColonyAd::show() {
    log_->add("adcolony.show " + zone_);
    shows++;
}

void ScriptedAdColony::onInterstitial(InterstitialListener listener) {
    log_->add("adcolony.onInterstitial");
    interstitial_.push_back(std::move(listener));
}

void ScriptedAdColony::onReward(RewardListener listener) {
    log_->add("adcolony.onReward");
    reward_.push_back(std::move(listener));
}

void ScriptedAdColony::configure(const std::string& appId, const std::vector<std::string>& zones) {
    std::string line = "adcolony.configure " + appId;
    for (const auto& z : zones) line += " " + z;
    log_->add(line);
    // Replaces the zones of an earlier configure call instead of adding to them.
    configuredZones = zones;
}

bool ScriptedAdColony::requestInterstitial(const std::string& zoneId) {
    log_->add("adcolony.request " + zoneId);
    return requestAnswer;
}

std::shared_ptr<ScriptedAdColonyAd> ScriptedAdColony::fill(const std::string& zoneId) {
    auto ad = std::make_shared<ScriptedAdColonyAd>(zoneId, log_);
    // The listeners and the caller share this one object, so a test can check its shows count
    // after the app has called show.
    notifyInterstitial({AdColonyEvent::Kind::Filled, ad, zoneId});
    return ad;
}

void ScriptedAdColony::notifyInterstitial(AdColonyEvent event) {
    // A copy, because a listener that registers another would grow the vector and could invalidate
    // the loop's iterators.
    auto due = interstitial_;
    for (auto& fn : due) fn(event);
}

void ScriptedAdColony::notifyReward(const std::string& zoneId) {
    auto due = reward_;
    for (auto& fn : due) fn(AdColonyReward{zoneId});
}

void ScriptedVungle::setAutoRotate(bool on) {
    log_->add(std::string("vungle.autoRotate ") + flag(on));
    autoRotate = on;
}

std::optional<bool> ScriptedVungle::isAdAvailable(const std::string& placement) {
    log_->add("vungle.isAdAvailable " + placement);
    return available;
}

void ScriptedVungle::playAd(const std::string& placement) {
    log_->add("vungle.play " + placement);
    // Kept for notifyStarted and notifyFinished, which report this placement; before the first
    // playAd it is empty.
    lastPlacement = placement;
}

void ScriptedVungle::onAdStarted(StartedListener listener) {
    log_->add("vungle.onAdStarted");
    started_.push_back(std::move(listener));
}

void ScriptedVungle::onAdFinished(FinishedListener listener) {
    log_->add("vungle.onAdFinished");
    finished_.push_back(std::move(listener));
}

void ScriptedVungle::notifyStarted() {
    auto due = started_;
    for (auto& fn : due) fn(lastPlacement);
}

void ScriptedVungle::notifyFinished(bool completedView) {
    auto due = finished_;
    for (auto& fn : due) fn(VungleFinished{lastPlacement, completedView});
}

// The log must be built first because the three networks copy its pointer; this holds since log_
// is declared before them.
HeadlessAdNetworks::HeadlessAdNetworks()
    : log_(std::make_shared<AdCallLog>()), admob_(std::make_unique<ScriptedAdMob>(log_)),
      adcolony_(std::make_shared<ScriptedAdColony>(log_)), vungle_(std::make_shared<ScriptedVungle>(log_)) {}

std::shared_ptr<AdColony> HeadlessAdNetworks::createAdColony() {
    log_->add("adcolony.create");
    adcolonyCreated++;
    // Repeated calls return the same object, so its listeners and scripted answers carry over;
    // adcolonyCreated tells how often it was asked for.
    return adcolony_;
}

std::shared_ptr<Vungle> HeadlessAdNetworks::createVungle(const std::string& appId,
                                                         const std::vector<std::string>& placements) {
    std::string line = "vungle.create " + appId;
    for (const auto& p : placements) line += " " + p;
    log_->add(line);
    // A failed creation is logged but not counted.
    if (vungleFails) return nullptr;
    vungleCreated++;
    return vungle_;
}

}  // namespace rt
