// The request machinery of the gardening levels with requests, run on a
// small probe scene under the rows of level 2 and level 4: timing of the
// first request and the bubble, the mood clock and the cost of a missed
// drop, the bar fill window, the return glide, the pause refusals and the
// level-end latch.

#include "kelvarn/KelvarnRequestScene.h"
#include "tests/kelvarn/kelvarn_support.h"
#include "tests/support/Symbols.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace fennimar::testing {
namespace {

using rt::testing::SymbolBuilder;

// The class registry builds a ProbeScene without arguments, so the choice of settings row travels
// through this global. It has to be set before the scene is created, because the scene's
// constructor reads it.
int gProbeLevel = 2;

// A scene with one request chain of three ids, one loose thing to give to
// the heroine's "hit", and a "jar" family of labels.
class ProbeScene : public KelvarnRequestScene {
public:
    ProbeScene() : KelvarnRequestScene("Probe_Kelvarn", kelvarnSettings(gProbeLevel)) {}

    using KelvarnRequestScene::pressedOver;
    using KelvarnRequestScene::removeDragObject;
    using KelvarnRequestScene::setRequest;
    using KelvarnRequestScene::showLevelUp;
    using KelvarnRequestScene::stepMood;

    // Counts the calls of afterFamilyStep. It is not reset between cases, so a test compares the
    // value before and after a step.
    int families = 0;

protected:
    void decideFirstAction() override { setRequest("giveA"); }
    // "thing" is the piece lying in the scene, which hides while it is carried. "Dthing" is the
    // twin that is carried in its place and otherwise waits off stage at x -300.
    void pickUps() override {
        if (str == "thing") pickUp(clip("thing"), clip("Dthing"));
    }
    // Serves a drop on "hit" only while a request is open. Both paths return false, so the return
    // value does not tell a served drop from a missed one; the difference is that the serving path
    // has already let go of the twin.
    bool dropTests() override {
        if (str != "hit" || !requestOpen()) return false;
        removeDragObject();
        if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
        updateScoreBar();
        setRequest("giveB");
        return false;
    }
    [[nodiscard]] std::span<const std::string_view> moodFamilies() const override { return kFamilies; }
    void afterFamilyStep() override { ++families; }

private:
    // The common start of the labels that step as a family, such as jarNormal to jarTense. The
    // array is static because moodFamilies returns a span over it, and a span owns nothing.
    static constexpr std::array<std::string_view, 1> kFamilies{"jar"};
};

// Puts a stop on each frame from 1 to `frames`, so the clip stays wherever a test or the scene
// sends it instead of playing on.
void stopEvery(rt::ClassSpace& classes, const std::string& symbol, int frames) {
    for (int f = 1; f <= frames; ++f) classes.registerScript(symbol, f, [](rt::MovieClip& c) { c.stop(); });
}

void buildProbeArt(rt::ClassSpace& classes) {
    SymbolBuilder("ProbeBox_Kelvarn", 1).rect("face", {-20, -20, 40, 40}, 1, 1).add();
    // The labels repeat the request ids, so the hint's current label shows which request the
    // bubble displays.
    SymbolBuilder("ProbeHint_Kelvarn", 3).label(1, "giveA").label(2, "giveB").label(3, "giveC").add();
    stopEvery(classes, "ProbeHint_Kelvarn", 3);
    SymbolBuilder("ProbeBubble_Kelvarn", 5)
        .label(5, "canAct")
        .rect("cloud", {-60, -40, 120, 80}, 1, 5)
        .clip("ProbeHint_Kelvarn", "hint", 1, 5)
        .add();
    // Frames 2 to 4 have no stop. Once the bubble leaves frame 1 it plays on by itself and comes
    // to rest on frame 5, "canAct", three ticks after reaching frame 2.
    classes.registerScript("ProbeBubble_Kelvarn", 1, [](rt::MovieClip& c) { c.stop(); });
    classes.registerScript("ProbeBubble_Kelvarn", 5, [](rt::MovieClip& c) { c.stop(); });
    SymbolBuilder baby("ProbeBaby_Kelvarn", 9);
    const std::vector<std::string> labels{"normal",    "watch",    "tense",      "sobbing", "crying",
                                          "jarNormal", "jarTense", "jarSobbing", "jarAnim"};
    // Frames count from 1 and the index from 0: "normal" lands on frame 1 and "jarAnim" on frame
    // 9.
    for (std::size_t i = 0; i < labels.size(); ++i) baby.label(static_cast<int>(i) + 1, labels[i]);
    baby.rect("body", {-50, -80, 100, 160}, 1, 9).clip("ProbeBox_Kelvarn", "hit", 1, 9).add();
    stopEvery(classes, "ProbeBaby_Kelvarn", 9);
    // One frame per step of the bar, each with a stop, so the frame number can be read as the
    // bar's value from 1 to 100.
    SymbolBuilder("ProbeBar_Kelvarn", 100).rect("fill", {0, 0, 200, 10}, 1, 100).add();
    stopEvery(classes, "ProbeBar_Kelvarn", 100);
    SymbolBuilder("Probe_Kelvarn", 1)
        .rect("bg", {0, 0, 800, 480}, 1, 1, 0xDDEEDD)
        .clip("ProbeBaby_Kelvarn", "baby", 1, 1, 400, 240)
        .clip("ProbeBox_Kelvarn", "thing", 1, 1, 150, 300)
        .clip("ProbeBubble_Kelvarn", "bubble", 1, 1, 600, 100)
        .clip("ProbeBar_Kelvarn", "gameBar", 1, 1, 300, 20)
        .clip("ProbeBox_Kelvarn", "soundPannel", 1, 1, 60, 440)
        .clip("Mc_pausebutton_73", "btnPause", 1, 1, 720, 400)
        .clip("ProbeBox_Kelvarn", "Dthing", 1, 1, -300, 0)
        .clip("levelup_78", "levelUp", 1, 1)
        .clip("bighand_Kelvarn", "bigHand", 1, 1, -300, 0)
        .add();
}

struct ProbeWorld {
    explicit ProbeWorld(int level) {
        // Must come before startGame, which leads to the scene's construction.
        gProbeLevel = level;
        registerKelvarnLevels(h.classes());
        buildProbeArt(h.classes());
        // Registered after the game's own levels, under level 2's class name. Starting level 2
        // therefore gives a probe scene even when the settings row is that of level 4.
        h.classes().registerClass<ProbeScene>("Step2_Kelvarn");
        Kelvarn::currentLevel = 2;
        doc().createTutorial();
        doc().startGame();
        h.runtime().flush();
        // The cast yields null if the running step is not a probe, so a wrong registration shows
        // up at the first use of `scene`.
        scene = std::dynamic_pointer_cast<ProbeScene>(doc().container()->step);
    }
    Kelvarn& doc() { return *w.doc(); }
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) { return scene->findChild<rt::MovieClip>(name); }
    std::string babyLabel() { return std::string(clip("baby")->currentLabel()); }
    int bar() { return clip("gameBar")->currentFrame(); }
    void tap(const std::string& name) { ASSERT_TRUE(h.tap(name)) << name; }
    // The point is clear of the probe's own boxes: the baby's body spans x 350 to 450 and y 160 to
    // 320, and "thing" spans x 130 to 170. Only the background lies there, so a carried thing is
    // dropped on nothing.
    void pressBackground() {
        h.press(300, 400);
        h.release(300, 400);
    }
    // Runs ticks until the first request's bubble rests on "canAct".
    void openFirstRequest() {
        // The bubble leaves frame 1 on tick 54 and needs three more ticks to reach frame 5, which
        // makes 57. If ticks have already run, the bubble simply rests on "canAct" a little
        // longer.
        h.frames(57);
        ASSERT_TRUE(scene->requestOpen());
    }

    // Has to stay ahead of `h`: members are initialised in the order of their declaration, and `h`
    // refers into this one.
    GameWorld<Kelvarn> w{"Kelvarn"};
    rt::testing::Harness& h = w.h;
    std::shared_ptr<ProbeScene> scene;
};

const std::array<int, 2> kLevels{2, 4};

TEST(KelvarnRequests, TheFirstRequestComesAfterThirtyTicksAndItsBubbleAfterTwentyFiveMore) {
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        ProbeWorld p(level);
        p.h.frames(29);
        EXPECT_EQ(p.scene->nextAction, "");
        p.h.frames(1);
        EXPECT_EQ(p.scene->nextAction, "giveA");
        EXPECT_EQ(p.h.runtime().trace().details("request"), std::vector<std::string>{"giveA"});
        // 30 ticks have run, so this stops at tick 53, the last one with the bubble still at rest.
        p.h.frames(23);
        EXPECT_EQ(p.clip("bubble")->currentFrame(), 1);
        EXPECT_FALSE(p.scene->requestOpen());
        p.h.frames(1);  // the 54th tick
        EXPECT_EQ(p.clip("bubble")->currentFrame(), 2);
        EXPECT_EQ(p.clip("bubble")->findChild<rt::MovieClip>("hint")->currentLabel(), "giveA");
        // Frames 3, 4 and 5 follow on ticks 55, 56 and 57. The request counts as open only when
        // the bubble has arrived, not when the id is set.
        p.h.frames(3);
        EXPECT_TRUE(p.scene->requestOpen());
    }
    // Paused ticks count for nothing.
    ProbeWorld p(2);
    p.h.frames(10);
    p.tap("btnPause");
    ASSERT_TRUE(Kelvarn::Paused);
    p.h.frames(100);
    EXPECT_EQ(p.scene->nextAction, "");
    p.doc().unpauseGame();
    // 10 ticks before the pause and 19 after it make 29, one short of the request. Had the 100
    // paused ticks counted, the request would have come long ago.
    p.h.frames(19);
    EXPECT_EQ(p.scene->nextAction, "");
    p.h.frames(1);
    EXPECT_EQ(p.scene->nextAction, "giveA");
}

TEST(KelvarnRequests, TheMoodClockStepsEveryPeriodFromTheFirstTickAndNeverReachesCrying) {
    struct Case {
        int level, period;
    };
    for (const Case c : {Case{2, 150}, Case{4, 160}}) {
        SCOPED_TRACE(c.level);
        ProbeWorld p(c.level);
        int ticks = 0;
        int step = 1;
        for (const char* mood : {"watch", "tense", "sobbing", "tense", "sobbing"}) {
            // The clock's steps fall one tick after each full period: 151, 301, 451, 601 and 751
            // for a period of 150, and 161, 321 and so on for 160.
            const int due = step++ * c.period + 1;
            // Stops one tick early to prove that the mood has not changed yet. For the second step
            // at period 150 that is 301 - 1 - 151 = 149 ticks.
            p.h.frames(due - 1 - ticks);
            EXPECT_NE(p.babyLabel(), mood) << due;
            p.h.frames(1);
            ticks = due;
            EXPECT_EQ(p.babyLabel(), mood) << due;
        }
    }
}

TEST(KelvarnRequests, MoodStepsByTheClockAndForAMissedDropFollowTheirTables) {
    struct Case {
        const char* from;
        const char* byClock;
        const char* byMiss;
        // True where a change of mood has to call afterFamilyStep. "jarAnim" begins with the
        // family's word but has no next mood, so it is false there.
        bool family;
    };
    ProbeWorld p(2);
    auto baby = p.clip("baby");
    for (const Case c : {Case{"normal", "watch", "tense", false}, Case{"watch", "tense", "tense", false},
                         Case{"tense", "sobbing", "sobbing", false}, Case{"sobbing", "tense", "sobbing", false},
                         Case{"crying", "sobbing", "sobbing", false}, Case{"jarNormal", "jarTense", "jarTense", true},
                         Case{"jarTense", "jarSobbing", "jarSobbing", true},
                         Case{"jarSobbing", "jarTense", "jarSobbing", true}, Case{"jarAnim", "jarAnim", "jarAnim", false}}) {
        SCOPED_TRACE(c.from);
        for (bool miss : {false, true}) {
            // Each step starts from a label set by hand and no ticks run in between, so the mood
            // clock cannot interfere and a single world serves all rows.
            baby->gotoAndStop(c.from);
            const int families = p.scene->families;
            p.scene->stepMood(miss);
            EXPECT_EQ(p.babyLabel(), miss ? c.byMiss : c.byClock);
            // Staying on the same label must not count as a family step. A miss at "jarSobbing"
            // leaves it there and adds 0, while the clock moves it to "jarTense" and adds 1.
            const bool stepped = std::string(miss ? c.byMiss : c.byClock) != c.from;
            EXPECT_EQ(p.scene->families - families, c.family && stepped ? 1 : 0);
        }
    }
}

// Under level 2 a miss costs wherever it lands, as long as the scene is not waiting. Under level 4
// it must also land on "hit". No tick runs before the drop, so even a drop on "hit" serves nothing
// and glides back.
TEST(KelvarnRequests, AMissedDropGlidesBackAndCostsBarAndMoodByTheLevelsRule) {
    struct Case {
        int level;
        bool requestOpen;
        bool onHit;
        bool costs;
    };
    for (const Case c : {Case{2, true, false, true}, Case{2, false, false, false}, Case{2, true, true, true},
                         Case{4, true, false, false}, Case{4, true, true, true}, Case{4, false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.level << " open " << c.requestOpen << " hit " << c.onHit);
        ProbeWorld p(c.level);
        p.clip("gameBar")->gotoAndStop(10);
        p.scene->isWaiting = !c.requestOpen;  // no bubble: nothing can be served
        // A value other than zero, so the reset to 0 by the miss can be seen below.
        p.scene->waitingTime = 40;
        p.tap("thing");
        ASSERT_EQ(p.scene->dragObject, p.clip("Dthing"));
        EXPECT_FALSE(p.clip("thing")->visible());
        if (c.onHit) p.tap("hit");
        else p.pressBackground();
        EXPECT_TRUE(p.scene->glidePlaying());
        EXPECT_EQ(p.scene->waitingTime, 0);
        // A miss that costs takes two frames off the bar, 10 to 8, and moves the mood straight
        // from "normal" to "tense" by the table for misses.
        EXPECT_EQ(p.bar(), c.costs ? 8 : 10);
        EXPECT_EQ(p.babyLabel(), c.costs ? "tense" : "normal");
        // Presses during the glide reach only the buttons.
        p.tap("hit");
        EXPECT_EQ(p.scene->dragObject, p.clip("Dthing"));
        p.h.frames(12);
        EXPECT_FALSE(p.scene->glidePlaying());
        EXPECT_FALSE(p.scene->dragObject);
        EXPECT_TRUE(p.clip("thing")->visible());
        EXPECT_DOUBLE_EQ(p.clip("Dthing")->x(), -300);
        EXPECT_TRUE(p.clip("bigHand")->visible());  // the hand is back
    }
    // The bar never goes below its first frame.
    ProbeWorld p(2);
    // Two frames off 2 would give 0, so the bar has to be held at 1.
    p.clip("gameBar")->gotoAndStop(2);
    p.tap("thing");
    p.pressBackground();
    EXPECT_EQ(p.bar(), 1);
}

TEST(KelvarnRequests, AServedRequestFillsTheBarInWindowsWhosePhaseCarriesOver) {
    struct Case {
        int level;
        std::vector<int> steps;
    };
    // Equal calls give unequal steps because the fill's rhythm runs on from one window to the
    // next. Level 2 gains 12 frames over 5 calls and level 4 gains 39 over 8, so testing one call
    // alone would miss this.
    for (const Case& c : {Case{2, {3, 2, 3, 2, 2}}, Case{4, {5, 5, 5, 5, 5, 5, 5, 4}}}) {
        SCOPED_TRACE(c.level);
        ProbeWorld p(c.level);
        std::vector<int> steps;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const int before = p.bar();
            p.scene->updateScoreBar();
            // Gives the fill time to finish before the next call, so that each difference belongs
            // to one window.
            p.h.frames(60);
            steps.push_back(p.bar() - before);
        }
        EXPECT_EQ(p.scene->gameScore, 100 * static_cast<int>(c.steps.size()));
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(KelvarnRequests, GivingTheWantedThingServesOnlyAnOpenRequest) {
    ProbeWorld p(2);
    p.tap("thing");
    p.tap("hit");  // no request yet: a miss while the mood clock runs
    EXPECT_EQ(p.babyLabel(), "tense");
    // Lets the glide end first, since a press on "thing" during the glide would pick nothing up.
    p.h.frames(12);
    p.openFirstRequest();
    p.tap("thing");
    p.tap("hit");
    EXPECT_EQ(p.scene->gameScore, 100);
    EXPECT_EQ(p.scene->nextAction, "giveB");
    EXPECT_EQ(p.clip("bubble")->currentFrame(), 1);
    EXPECT_FALSE(p.scene->dragObject);
    EXPECT_FALSE(p.clip("thing")->visible());  // given, not sent back
    EXPECT_EQ(p.h.runtime().trace().details("request"), (std::vector<std::string>{"giveA", "giveB"}));
}

TEST(KelvarnRequests, ThePauseIsRefusedWhileCarryingAndByTheLevelsEndRule) {
    struct Case {
        int level;
        bool endGame;
        bool levelPop;
        bool pauses;
    };
    // The two levels heed different flags: endGame blocks the pause under level 2 but not under
    // level 4, where levelPop blocks it.
    for (const Case c : {Case{2, false, false, true}, Case{2, true, false, false}, Case{4, true, false, true},
                         Case{4, false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.level << " endGame " << c.endGame << " levelPop " << c.levelPop);
        ProbeWorld p(c.level);
        p.scene->endGame = c.endGame;
        p.scene->levelPop = c.levelPop;
        p.tap("btnPause");
        EXPECT_EQ(Kelvarn::Paused, c.pauses);
        EXPECT_EQ(p.doc().overlayShown(), c.pauses);
        // Paused is a static of Kelvarn and outlives the world, so it is cleared before the next
        // case builds its own.
        if (c.pauses) p.doc().unpauseGame();
    }
    // While carrying the press only hides the hand and counts as a miss.
    ProbeWorld p(2);
    p.tap("thing");
    p.tap("btnPause");
    EXPECT_FALSE(Kelvarn::Paused);
    EXPECT_TRUE(p.scene->glidePlaying());
}

TEST(KelvarnRequests, TheLevelEndBoxOpensOnceAndEndsThePerTickWork) {
    ProbeWorld p(4);
    p.h.frames(40);
    p.scene->levelPop = true;
    p.scene->showLevelUp();
    // The repeated call must change nothing, so the star count below is still 1 after two calls.
    p.scene->showLevelUp();
    EXPECT_EQ(Kelvarn::starCount, 1);
    EXPECT_DOUBLE_EQ(Kelvarn::bonusScore4, 10 * 119);
    const int left = p.scene->levelTime;
    const std::string label = p.babyLabel();
    // Longer than two mood periods of level 4: a clock still running would step at ticks 161 and
    // 321 of the scene, both inside this stretch.
    p.h.frames(400);
    EXPECT_EQ(p.scene->levelTime, left);
    EXPECT_EQ(p.babyLabel(), label);
    EXPECT_EQ(p.clip("levelUp")->currentFrame(), 17);
    // A parked twin brings the hand back only while the level has not ended.
    p.scene->endGame = true;
    // Hidden by hand, so that only removeDragObject could bring it back.
    p.clip("bigHand")->setVisible(false);
    p.scene->removeDragObject();
    EXPECT_FALSE(p.clip("bigHand")->visible());
}

}  // namespace
}  // namespace fennimar::testing
