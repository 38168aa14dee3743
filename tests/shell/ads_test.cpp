#include "settings/BuildSettings.h"
#include "tests/shell/ShellFixture.h"

#include <algorithm>

namespace fennimar::testing {
namespace {

using Log = std::vector<std::string>;
using K = rt::AdMobEvent::Kind;

// Kept as std::string so that they can be joined with + into the expected call entries.
const std::string kPlacement(settings::kVunglePlacement);
const std::string kVideoZone(settings::kAdColonyAndroidVideoZone);
const std::string kRewardZone(settings::kAdColonyAndroidRewardedZone);

// Frames in one 6000 ms set-up step at 25 frames a second.
constexpr int kStep = 150;

class AdsTest : public ShellTest {
protected:
    // Dereferences shell, which is null until start() has run, so call it only after startGame().
    RewardsAA& manager() { return *shell->mobileApps(); }
    // Connectivity, then the three set-up steps.
    void networksUp() {
        // The first set-up step runs inside this report. Only the other two wait for time, hence 2
        // * 150 = 300 frames.
        h.connectivity().report(true);
        h.frames(2 * kStep);
        // A fatal assertion in a helper leaves the helper only; the calling test carries on after
        // it.
        ASSERT_TRUE(manager().initAppComplete);
    }
    // Both records are emptied last, so the game's own start-up entries and the set-up calls do
    // not show up in a test's comparisons.
    void startWithNetworks() {
        startGame();
        networksUp();
        takeLog();
        ads().clearCalls();
    }
    // What the ad networks were asked to show or play, in order.
    Log shows() const {
        Log out;
        // Entries are cut at the first dot, so an AdMob rewarded video and an AdMob interstitial
        // both come out as "admob"; a test that must tell them apart needs another sign. The cast
        // is there because ads() is not const.
        for (const auto& c : const_cast<AdsTest*>(this)->ads().calls())
            if (c.starts_with("vungle.play") || c.starts_with("adcolony.show") || c == "admob.showRewardedVideo" ||
                c == "admob.showInterstitial")
                out.push_back(c.substr(0, c.find('.')));
        return out;
    }
    // With a video at hand everywhere, the network that plays is the one tried first, so the order
    // of trying can be read from shows().
    void everythingReady() {
        ads().vungle().available = true;
        ads().scriptedAdMob().rewardedReady = true;
        ads().scriptedAdMob().interstitialReady = true;
        ads().adcolony().fill(kRewardZone);
        ads().adcolony().fill(kVideoZone);
    }
};

TEST_F(AdsTest, NetworksComeUpOneStepApartFromTheFirstReport) {
    startGame();
    ads().vungle().available = true;
    // 500 frames outlast three steps of 150, so set-up timed from the start of the game would
    // already have made calls by now.
    h.frames(500);
    h.connectivity().report(false);
    EXPECT_FALSE(shell->isRewardAvailable());
    EXPECT_TRUE(ads().calls().empty()) << "nothing before the network is reported";

    h.connectivity().report(true);
    // No frame has run since the report, so these calls were made within it.
    EXPECT_EQ(ads().calls(), (Log{"vungle.create " + std::string(settings::kVungleAppId) + " " + kPlacement,
                                  "vungle.autoRotate true", "vungle.onAdFinished", "vungle.onAdStarted"}));
    ads().clearCalls();
    h.connectivity().report(true);
    // 149 frames must stay silent and one more brings the next step, which pins it to frame 150
    // exactly.
    h.frames(kStep - 1);
    EXPECT_TRUE(ads().calls().empty()) << "a second report starts nothing";
    h.frames(1);
    const Log admob = ads().calls();
    // One init, six listens and four closing calls make 11. With entry 0 and entries 7 to 10 fixed
    // below, the listens must fill entries 1 to 6. The assertion is fatal because the indexing
    // relies on the size.
    ASSERT_EQ(admob.size(), 11u);
    EXPECT_EQ(admob[0], "admob.init " + std::string(settings::kAdMobPublisherId));
    EXPECT_EQ(std::count_if(admob.begin(), admob.end(), [](const auto& c) { return c.starts_with("admob.listen"); }), 6);
    // Entries are compared whole, so the double space and the trailing spaces in the expected text
    // count.
    EXPECT_EQ((Log{admob[7], admob[8], admob[9], admob[10]}),
              (Log{"admob.childDirected true", "admob.banner centre top", "admob.loadRewardedVideo  false ",
                   "admob.loadInterstitial " + std::string(settings::kAdMobInterstitial) + " false "}));
    EXPECT_TRUE(ads().scriptedAdMob().bannerShown);

    ads().clearCalls();
    h.frames(kStep - 1);
    // Vungle has had a video since before the report, so the refusal comes from the unfinished
    // set-up and not from a lack of videos. The same video makes the check succeed after the next
    // frame.
    EXPECT_FALSE(shell->isRewardAvailable()) << "nothing is served before the third step";
    EXPECT_FALSE(manager().adColony());
    h.frames(1);
    EXPECT_TRUE(manager().initAppComplete);
    // The order is part of the check: listeners are in place before configure, and the requests
    // follow it.
    EXPECT_EQ(ads().calls(),
              (Log{"adcolony.create", "adcolony.onInterstitial", "adcolony.onReward",
                   "adcolony.configure " + std::string(settings::kAdColonyAndroidAppId) + " " + kVideoZone + " " + kRewardZone,
                   "adcolony.request " + kRewardZone, "adcolony.request " + kVideoZone}));
    EXPECT_TRUE(shell->isRewardAvailable());

    ads().clearCalls();
    h.connectivity().report(false);
    h.frames(3 * kStep);
    EXPECT_EQ(ads().calls(), Log{}) << "the timer's last tick sets nothing up; losing the network changes nothing";
}

TEST_F(AdsTest, AdColonyOnIosUsesItsIosZones) {
    startGame();
    // Set before the set-up runs, because the third step passes the chosen zones to AdColony's
    // configure call.
    ads().adcolony().ios = true;
    networksUp();
    EXPECT_EQ(manager().curVideoZone(), settings::kAdColonyIosVideoZone);
    EXPECT_EQ(manager().curV4vcZone(), settings::kAdColonyIosRewardedZone);
}

TEST_F(AdsTest, RewardVideosRotateTheFirstNetworkTried) {
    startWithNetworks();
    Log first;
    for (int i = 0; i < 4; ++i) {
        everythingReady();
        ads().clearCalls();
        EXPECT_TRUE(manager().showRewardVideo());
        // at(0) throws if nothing was played, which fails the test instead of reading past an
        // empty list.
        first.push_back(shows().at(0));
    }
    EXPECT_EQ(first, (Log{"vungle", "admob", "adcolony", "vungle"}));
}

TEST_F(AdsTest, RequestsBeforeTheSetUpCountInTheRotation) {
    startGame();
    // Nothing can play yet, but the attempt still uses up Vungle's turn, so the next request
    // starts with AdMob.
    EXPECT_FALSE(manager().showRewardVideo());
    networksUp();
    everythingReady();
    ads().clearCalls();
    EXPECT_TRUE(manager().showRewardVideo());
    EXPECT_EQ(shows(), Log{"admob"});
}

TEST_F(AdsTest, InterstitialMomentsAlternateRewardVideosAndInterstitials) {
    startWithNetworks();
    Log played;
    for (int i = 0; i < 3; ++i) {
        everythingReady();
        ads().clearCalls();
        shell->showPopup();
        played.push_back(shows().at(0) + (manager().showingRewardVideoAsInterstitial ? " as reward" : ""));
    }
    // Odd moments take a reward video and the even one an interstitial. The reward rotation
    // advances only on its own turns: the third moment is its second turn, so it gives AdMob after
    // Vungle.
    EXPECT_EQ(played, (Log{"vungle as reward", "adcolony", "admob as reward"}));

    // Nothing ready: the static interstitial is loaded to show itself.
    ads().vungle().available = false;
    ads().scriptedAdMob().rewardedReady = ads().scriptedAdMob().interstitialReady = false;
    // A close makes the manager drop the ad it holds for that zone, but also request a new one, so
    // the calls are cleared only after both closes.
    ads().adcolony().notifyInterstitial({rt::AdColonyEvent::Kind::Closed, manager().interstitialVideoAd(), {}});
    ads().adcolony().notifyInterstitial({rt::AdColonyEvent::Kind::Closed, manager().interstitialV4vcAd(), {}});
    ads().clearCalls();
    // Two attempts in a row cover both sides of the alternation, and neither finds an ad.
    EXPECT_FALSE(manager().showInterstitialVideo());
    EXPECT_FALSE(manager().showInterstitialVideo());
    // The final true sets this load apart from the one at set-up, which passes false and another
    // ad id.
    EXPECT_EQ(ads().calls().back(),
              "admob.loadInterstitial " + std::string(settings::kAdMobInterstitialStatic) + " true ");
    EXPECT_TRUE(shows().empty());
}

// Every notice, and what reaches the game.
TEST_F(AdsTest, NoticesPauseResumeAndGrantOnlyWhatWasAskedFor) {
    // The expected game log covers both functions, so a request's own pause comes before whatever
    // the notices cause.
    struct Case {
        std::string name;
        std::function<void()> before;  // ready the networks, ask for something
        std::function<void()> notices;
        Log game;
    };
    auto& admob = ads().scriptedAdMob();
    auto& colony = ads().adcolony();
    auto& vungle = ads().vungle();
    auto admobOnly = [&] { admob.rewardedReady = true; };
    auto vungleOnly = [&] { vungle.available = true; };
    auto colonyOnly = [&] { colony.fill(kRewardZone); };
    // Goes through Next, which finds a video available and calls getFree(). That logs the first
    // "pauseGame" of these cases and leaves a reward pending.
    auto requested = [&](std::function<void()> ready) {
        // The parameter is copied, since it is gone by the time the case runs; a reference to it
        // would dangle.
        return [this, ready] {
            ready();
            game()->next();
        };
    };
    // Goes straight to the interstitial moment, so no reward is pending and asking adds no pause.
    auto atMoment = [&](std::function<void()> ready) {
        return [this, ready] {
            ready();
            shell->showPopup();
        };
    };
    const std::vector<Case> cases{
        {"admob interstitial", [] {}, [&] {
             admob.notify({K::ScreenPresented, true});
             admob.notify({K::ScreenDismissed, true});
         }, {"pauseGame", "unpauseGame"}},
        {"admob other screen", [] {}, [&] {
             admob.notify({K::ScreenPresented, false});
             admob.notify({K::ScreenDismissed, false});
         }, {}},
        {"admob reward asked for", requested(admobOnly), [&] {
             // AdMob's unlock comes with the close, not with the reward notice, so the reward has
             // to arrive first. In the next case it arrives after the close and adds nothing to
             // the log.
             admob.notify({K::RewardedVideoStarted});
             admob.notify({K::RewardedVideoRewarded});
             admob.notify({K::RewardedVideoClosed});
         }, {"pauseGame", "pauseGame", "unpauseGame", "unlockLevel", "unpauseGame"}},
        {"admob closed before its reward", requested(admobOnly), [&] {
             admob.notify({K::RewardedVideoStarted});
             admob.notify({K::RewardedVideoClosed});
             admob.notify({K::RewardedVideoRewarded});
         }, {"pauseGame", "pauseGame", "unpauseGame"}},
        {"admob reward at an interstitial moment", atMoment(admobOnly), [&] {
             admob.notify({K::RewardedVideoStarted});
             admob.notify({K::RewardedVideoRewarded});
             admob.notify({K::RewardedVideoClosed});
         }, {"pauseGame", "unpauseGame"}},
        {"vungle watched", requested(vungleOnly), [&] {
             // Traced: the request pauses, the start pauses again, the first finish unpauses and
             // unlocks, and the second finish only unpauses because the reward is already spent.
             vungle.notifyStarted();
             vungle.notifyFinished(true);
             vungle.notifyFinished(true);
         }, {"pauseGame", "pauseGame", "unpauseGame", "unlockLevel", "unpauseGame"}},
        {"vungle cut short", requested(vungleOnly), [&] {
             vungle.notifyStarted();
             vungle.notifyFinished(false);
         }, {"pauseGame", "pauseGame", "unpauseGame"}},
        {"vungle watched at an interstitial moment", atMoment(vungleOnly), [&] {
             vungle.notifyStarted();
             vungle.notifyFinished(true);
         }, {"pauseGame", "unpauseGame"}},
        {"adcolony reward asked for, twice", requested(colonyOnly), [&] {
             // No start is notified, so the single pause is the request's. The first reward
             // unpauses and unlocks, the second adds nothing, and the close gives the last
             // unpause.
             colony.notifyReward(kRewardZone);
             colony.notifyReward(kRewardZone);
             colony.notifyInterstitial({rt::AdColonyEvent::Kind::Closed, manager().interstitialV4vcAd(), {}});
         }, {"pauseGame", "unpauseGame", "unlockLevel", "unpauseGame"}},
        {"adcolony reward at an interstitial moment", atMoment(colonyOnly), [&] {
             // Opening adds no pause to the log. The close below carries a zone but no ad and
             // still resumes the game.
             colony.notifyInterstitial({rt::AdColonyEvent::Kind::Opened, manager().interstitialV4vcAd(), {}});
             colony.notifyReward(kRewardZone);
             colony.notifyInterstitial({rt::AdColonyEvent::Kind::Closed, nullptr, kRewardZone});
         }, {"unpauseGame"}},
    };
    // The cases reach shell and game only when they run, so they can be built before the game
    // exists.
    startWithNetworks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An ad held for AdColony is not reset here. Its cases come last and end with a close,
        // which drops the ad; a case placed after them relies on that.
        admob.rewardedReady = admob.interstitialReady = false;
        vungle.available = false;
        // The flag stays up after a Vungle interstitial moment, so without this reset one case
        // would leak into the next.
        manager().showingRewardVideoAsInterstitial = false;
        c.before();
        c.notices();
        EXPECT_EQ(takeLog(), c.game);
        EXPECT_FALSE(shell->isAdComplete);
    }
}

TEST_F(AdsTest, AdColonyHoldsAdsByZoneAndAsksAgainAfterAClose) {
    startWithNetworks();
    auto& colony = ads().adcolony();
    auto video = colony.fill(kVideoZone);
    auto reward = colony.fill(kRewardZone);
    // Filled last, so a manager that ignored the zone would now hold this ad in place of one of
    // the other two.
    colony.fill("some-other-zone");
    EXPECT_EQ(manager().interstitialVideoAd(), video);
    EXPECT_EQ(manager().interstitialV4vcAd(), reward);
    ads().clearCalls();
    // The ad is null, so the manager has to go by the zone: it drops the video ad, keeps the
    // reward ad and asks again for the video zone alone.
    colony.notifyInterstitial({rt::AdColonyEvent::Kind::Closed, nullptr, kVideoZone});
    EXPECT_FALSE(manager().interstitialVideoAd());
    EXPECT_EQ(manager().interstitialV4vcAd(), reward);
    EXPECT_EQ(ads().calls(), Log{"adcolony.request " + kVideoZone});
    EXPECT_EQ(takeLog(), Log{"unpauseGame"});
}

TEST_F(AdsTest, AvailabilityMeansAVideoAtHand) {
    startWithNetworks();
    // A request that merely goes out holds nothing yet: no reward video.
    ads().adcolony().requestAnswer = true;
    EXPECT_FALSE(shell->isRewardAvailable());
    EXPECT_EQ(ads().calls().at(0), "adcolony.request " + kRewardZone) << "the check still asks for one";
    // Next gets a no from the availability check and takes its other branch, so neither a pause
    // nor an unpause is logged.
    game()->next();
    EXPECT_EQ(takeLog(), Log{"endLevel 1"}) << "Next ends the level at once";

    // Ready when checked, gone when shown: the game is not left paused.
    ads().scriptedAdMob().rewardedReady = true;
    // The check and getFree() are called separately because next() does both in one go and leaves
    // no moment to take the video away.
    ASSERT_TRUE(shell->isRewardAvailable());
    ads().scriptedAdMob().rewardedReady = false;
    shell->getFree();
    EXPECT_EQ(takeLog(), (Log{"pauseGame", "unpauseGame"}));
}

TEST_F(AdsTest, ARequestedRewardGrantsAfterAVungleInterstitialMoment) {
    startWithNetworks();
    ads().vungle().available = true;
    shell->showPopup();
    ads().vungle().notifyStarted();
    ads().vungle().notifyFinished(true);
    // The flag outlasts the video. The request below has to override it, or its reward would be
    // withheld as at an interstitial moment.
    EXPECT_TRUE(manager().showingRewardVideoAsInterstitial);
    takeLog();
    ads().vungle().available = false;
    ads().adcolony().fill(kRewardZone);
    game()->next();
    ads().adcolony().notifyReward(kRewardZone);
    // No close is sent, so the unpause that a close would add is absent.
    EXPECT_EQ(takeLog(), (Log{"pauseGame", "unpauseGame", "unlockLevel"}));
}

TEST_F(AdsTest, AnAvailabilityCheckDuringARequestedVideoKeepsItsReward) {
    struct Case {
        std::string name;
        std::function<void()> ready;
        std::function<void()> ends;  // the video's notices after the check
    };
    auto& admob = ads().scriptedAdMob();
    auto& colony = ads().adcolony();
    auto& vungle = ads().vungle();
    const std::vector<Case> cases{
        {"vungle", [&] { vungle.available = true; }, [&] { vungle.notifyFinished(true); }},
        {"admob", [&] { admob.rewardedReady = true; }, [&] {
             admob.notify({K::RewardedVideoRewarded});
             admob.notify({K::RewardedVideoClosed});
         }},
        {"adcolony", [&] { colony.fill(kRewardZone); }, [&] { colony.notifyReward(kRewardZone); }},
    };
    startWithNetworks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        admob.rewardedReady = false;
        vungle.available = false;
        c.ready();
        game()->next();  // checks, then plays the video
        // Confirms that the request is still open; otherwise the second check would have nothing
        // to disturb.
        ASSERT_TRUE(manager().rewardPending());
        (void)shell->isRewardAvailable();  // a second check while it plays
        c.ends();
        const Log log = takeLog();
        // Only the unlock is counted, since the networks differ in how many pauses and unpauses
        // they cause.
        EXPECT_EQ(std::count(log.begin(), log.end(), "unlockLevel"), 1);
        // Drops the ad filled for AdColony. The close also logs an unpause, so the log is emptied
        // once more before the next case.
        colony.notifyInterstitial({rt::AdColonyEvent::Kind::Closed, nullptr, kRewardZone});
        takeLog();
    }
}

TEST_F(AdsTest, ARewardArrivingAfterTheGameMovedOnGrantsNothing) {
    startWithNetworks();
    ads().vungle().available = true;
    game()->next();
    // Leaving the game has to cancel the pending reward. The finish that follows arrives with no
    // game open, and the one after it reaches a newly picked game.
    shell->backBtn_Press();
    ads().vungle().notifyFinished(true);
    ASSERT_TRUE(h.tap("Brisvane"));
    takeLog();
    ads().vungle().notifyFinished(true);
    EXPECT_EQ(takeLog(), Log{"unpauseGame"}) << "the new game is not unlocked";

    // A request whose level has since ended through an interstitial moment.
    ads().scriptedAdMob().rewardedReady = true;
    game()->next();
    // With nothing ready, the second Next goes to the interstitial moment and ends the level,
    // which must also cancel the first request. AdMob's notices then come too late to unlock.
    ads().vungle().available = false;
    ads().scriptedAdMob().rewardedReady = false;
    game()->next();
    ads().scriptedAdMob().notify({K::RewardedVideoRewarded});
    ads().scriptedAdMob().notify({K::RewardedVideoClosed});
    const Log log = takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "unlockLevel"), 0);

    // Rewarded, then the game is left before the video closes: the reward
    // lapses, and a later video closed before its reward grants nothing.
    ads().scriptedAdMob().rewardedReady = true;
    // Vungle was switched off above, so this request can only go to AdMob, whose notices follow.
    game()->next();
    ads().scriptedAdMob().notify({K::RewardedVideoRewarded});
    shell->backBtn_Press();
    ads().scriptedAdMob().notify({K::RewardedVideoClosed});
    EXPECT_FALSE(shell->isAdComplete);
    ASSERT_TRUE(h.tap("Brisvane"));
    ads().scriptedAdMob().rewardedReady = true;
    game()->next();
    ads().scriptedAdMob().notify({K::RewardedVideoClosed});
    // The log reaches back to the request before the game was left, so it also shows that the
    // reward notice by itself unlocked nothing.
    const Log later = takeLog();
    EXPECT_EQ(std::count(later.begin(), later.end(), "unlockLevel"), 0);
}

TEST_F(AdsTest, LeavingThroughAnAdMobAdDisablesTheBannerAndLaterSetUp) {
    startGame();
    h.connectivity().report(true);
    // One step of frames brings the set-up as far as AdMob, with AdColony still to come.
    h.frames(kStep);
    ads().scriptedAdMob().notify({K::LeaveApplication});
    EXPECT_TRUE(manager().isAdDisableOn);
    EXPECT_FALSE(ads().scriptedAdMob().bannerShown);
    h.frames(kStep);
    // The third step still completes the set-up; it only leaves AdColony out.
    EXPECT_TRUE(manager().initAppComplete);
    EXPECT_EQ(ads().adcolonyCreated, 0) << "AdColony is never created";
    ads().clearCalls();
    // AdColony would accept requests, so their absence below is the manager's doing.
    ads().adcolony().requestAnswer = true;
    EXPECT_FALSE(shell->isRewardAvailable());
    EXPECT_FALSE(manager().showRewardVideo());
    // Called for the loop at the end, which checks that no refresh reaches AdMob.
    manager().refreshAd();
    ads().vungle().available = true;
    shell->showPopup();
    EXPECT_EQ(shows(), Log{"vungle"}) << "interstitials go on";
    for (const auto& c : ads().calls()) EXPECT_FALSE(c.starts_with("adcolony") || c.starts_with("admob.refresh")) << c;
}

TEST_F(AdsTest, FailingNetworksStayOutOfTheWay) {
    // The failures are arranged before the network is reported, because the networks are created
    // during set-up. networksUp() then also proves that the set-up completes in spite of them.
    ads().vungleFails = true;
    ads().scriptedAdMob().supported = false;
    ads().adcolony().supported = false;
    startGame();
    networksUp();
    ads().clearCalls();
    takeLog();
    EXPECT_FALSE(shell->isRewardAvailable());
    game()->next();
    EXPECT_EQ(takeLog(), Log{"endLevel 1"});
    EXPECT_TRUE(shows().empty());
    for (const auto& c : ads().calls()) EXPECT_FALSE(c.starts_with("adcolony")) << c;
}

TEST_F(AdsTest, WithoutANetworkNothingIsEverShown) {
    startGame();
    takeLog();
    // 750 frames are more than the whole set-up takes, so only the missing report can be holding
    // it back.
    h.frames(5 * kStep);
    EXPECT_FALSE(shell->isRewardAvailable());
    // getFree() is called without the check that Next makes, so the game is paused first and
    // resumed once no video is found.
    shell->getFree();
    EXPECT_EQ(takeLog(), (Log{"pauseGame", "unpauseGame"}));
    game()->next();
    EXPECT_EQ(takeLog(), Log{"endLevel 1"}) << "Next ends the level at once, with no pause";
    EXPECT_TRUE(ads().calls().empty());
    EXPECT_FALSE(ads().scriptedAdMob().bannerShown);
    // The refused check leaves its mark in the runtime's trace even though no network was called.
    const Log traced = h.runtime().trace().details("ad");
    EXPECT_NE(std::find(traced.begin(), traced.end(), "reward check no"), traced.end());
}

}  // namespace
}  // namespace fennimar::testing
