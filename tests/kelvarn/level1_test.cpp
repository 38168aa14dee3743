/*
 * Plays level 1 through real taps in a headless runtime and checks its questions, cards, cross
 * signs, clock and score. The helpers read the game from what is on the stage: a card's label
 * names its item, a wheel slot's label names the item it waits for, and matching the two finds a
 * right move. The tests either play on that way from the start, or use one placement to reach a
 * live deal and then overwrite card labels, answers or the clock to force a rare case. Frames
 * advance only when a test runs them, so tick counts are exact.
 */
#include "kelvarn/Step1_Kelvarn.h"
#include "tests/kelvarn/kelvarn_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace fennimar::testing {
namespace {

using SC = SoundController_Kelvarn;
using World = LevelWorld<Step1_Kelvarn>;

// The item picture sits one level inside the card, and its current label is the item's name.
// Nothing is checked for null here, so the scene must be up and the card must be 1 to 4.
std::shared_ptr<rt::MovieClip> optionOf(World& l, int card) {
    return l.clip("option" + std::to_string(card))->findChild<rt::MovieClip>("option");
}

// Two clips must agree: the card rests on frame 15 and the mc inside its item is on frame 1. A
// freshly dealt card starts at frame 2, so it is not live until some frames later.
bool cardLive(World& l, int card) {
    auto c = l.clip("option" + std::to_string(card));
    auto option = optionOf(l, card);
    return c->currentFrame() == 15 && option->findChild<rt::MovieClip>("mc")->currentFrame() == 1;
}

// The empty slot of the current wheel that waits for `item`, or "".
std::string slotFor(World& l, const std::string& item) {
    auto wheel = l.clip("circleAnim");
    auto inner = wheel->findChild<rt::MovieClip>("innerCircle");
    // A wheel with fewer than six slots gives null for the rest, which the test below passes over.
    // Frame 2 of c11 marks a slot as still empty.
    for (int i = 1; i <= 6; ++i) {
        auto slot = inner->findChild<rt::MovieClip>("c" + std::to_string(i));
        if (slot && slot->currentLabel() == item && slot->findChild<rt::MovieClip>("c11")->currentFrame() == 2)
            return slot->name();
    }
    // An empty name means that the item has no open slot on this wheel, which is how a wrong card
    // is told from a right one.
    return "";
}

// Places one right card as soon as the cards are live; false if none came.
bool placeOneAnswer(World& l, int maxTicks) {
    auto scene = l.scene();
    for (int t = 0; t < maxTicks; ++t) {
        // The cards are looked at only when a press could pick one up: dragging is on, no item is
        // gliding back and the wheel is shown.
        if (scene->canDrag && !scene->glidePlaying() && l.clip("circleAnim")->visible()) {
            for (int card = 1; card <= 4; ++card) {
                if (!cardLive(l, card)) continue;
                const std::string slot = slotFor(l, std::string(optionOf(l, card)->currentLabel()));
                if (slot.empty()) continue;
                // The first tap picks the item up, the second puts it down. No frame runs after
                // that, so the caller sees the scene as the placement left it.
                l.tap("option" + std::to_string(card));
                l.tap(slot);
                return true;
            }
        }
        l.h.frames(1);
    }
    return false;
}

TEST(KelvarnLevel1, APlayerAnswersEveryQuestionAndReachesLevelTwoThroughNext) {
    World l(1);
    auto scene = l.scene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(l.text("txtTime"), "05:00");
    EXPECT_TRUE(l.h.runtime().pointerShown());
    std::vector<int> asked;
    for (int placed = 0; placed < 15; ++placed) {
        ASSERT_TRUE(placeOneAnswer(l, 400)) << placed;
        // Repeats in a row are dropped, so fifteen placements leave one entry per question. A
        // question that came back after another would be entered twice and fail the comparison
        // below, which leaves the order open.
        if (asked.empty() || asked.back() != scene->count) asked.push_back(scene->count);
    }
    EXPECT_EQ(scene->gameScore, 1500);
    EXPECT_TRUE(scene->endGame);
    std::vector<int> sorted = asked;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));  // each question once
    // Read before the wait for the level-end box, since the bonus is ten points for each second
    // left: 200 seconds would give 2000, and a total of 3500.
    const int left = scene->levelTime;
    for (int t = 0; t < 400 && l.clip("levelUp")->currentFrame() != 17; ++t) l.h.frames(1);
    ASSERT_EQ(l.clip("levelUp")->currentFrame(), 17);
    EXPECT_EQ(scene->levelTime, left);  // the clock stopped at the last placement
    EXPECT_DOUBLE_EQ(Kelvarn::levelScore1, 1500);
    EXPECT_DOUBLE_EQ(Kelvarn::bonusScore1, 10 * left);
    EXPECT_DOUBLE_EQ(Kelvarn::totalScore1, 1500 + 10 * left);
    l.tap("btnNext");
    EXPECT_EQ(l.h.runtime().trace().details("endLevel"), std::vector<std::string>{"1"});
    EXPECT_EQ(Kelvarn::currentLevel, 2);
}

TEST(KelvarnLevel1, TheAnswerPicturesGrowOnceUnderTheSceneAndTheSproutBedTakesPresses) {
    World l(1);
    auto scene = l.scene();
    auto answer = l.clip("answerMc");
    struct Case {
        int frame;
        const char* symbol;
        int last;
    };
    for (const Case c : {Case{2, "Plantfinle_152", 25}, Case{3, "babyst1_149", 30}, Case{4, "Plantwithroses_139", 27}}) {
        SCOPED_TRACE(c.symbol);
        answer->gotoAndStop(c.frame);
        l.h.runtime().flush();
        std::shared_ptr<rt::MovieClip> picture;
        for (const auto& child : answer->children())
            if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(child); mc && mc->symbolName() == c.symbol) picture = mc;
        ASSERT_TRUE(picture);
        // Two steps up from the picture: first answerMc, then the scene.
        EXPECT_EQ(picture->ancestor(2), scene.get()) << "its scripts reach the scene";
        // It plays once and rests on its last frame.
        auto alone = std::dynamic_pointer_cast<rt::MovieClip>(l.h.classes().create(c.symbol));
        l.h.stage().addChild(alone);
        // Ten frames more than the last frame's number, so 35 for a clip of 25; one that looped
        // would be caught on an earlier frame.
        l.h.frames(c.last + 10);
        EXPECT_EQ(alone->currentFrame(), c.last);
        l.h.stage().removeChild(alone.get());
    }
    answer->gotoAndStop(1);
    auto bed = std::dynamic_pointer_cast<rt::MovieClip>(l.h.runtime().pick(415, 440));
    ASSERT_TRUE(bed);
    EXPECT_EQ(bed->symbolName(), "Symbol40_268");
    l.h.click(415, 440);  // a press there takes nothing
    EXPECT_FALSE(scene->dragObject);
}

TEST(KelvarnLevel1, TheFirstQuestionComesAtTheTwentiethTickAndItsCardsTwentyTicksAfterTheCard) {
    World l(1);
    auto scene = l.scene();
    l.h.frames(19);
    EXPECT_EQ(scene->count, 0);
    l.h.frames(1);
    EXPECT_GT(scene->count, 0);
    // The question card stops at its frame 10, then 20 ticks to the deal.
    for (int t = 0; t < 40 && !scene->showAns; ++t) l.h.frames(1);
    ASSERT_TRUE(scene->showAns);
    // The count starts anew from the tick that set showAns: still hidden after 19, shown on the
    // 20th.
    l.h.frames(19);
    EXPECT_FALSE(l.clip("circleAnim")->visible());
    l.h.frames(1);
    EXPECT_TRUE(l.clip("circleAnim")->visible());
    EXPECT_EQ(l.clip("option1")->currentFrame(), 2);
}

TEST(KelvarnLevel1, EveryDealOffersOneToThreeAnswersAndNoItemTwice) {
    World l(1);
    auto scene = l.scene();
    for (int q = 1; q <= 3; ++q) {
        // 99 leaves the question's answers whole; 1 cuts them to a single one, as near the end of
        // a question.
        for (std::size_t keep : {std::size_t{99}, std::size_t{1}}) {
            scene->count = q;
            scene->answers = Step1_Kelvarn::kAnswers;
            // A reference into the scene's own list, so the cut changes what the deals draw from.
            // The full table is put back first because the previous round may have shortened it.
            auto& left = scene->answers[static_cast<std::size_t>(q - 1)];
            if (keep < left.size()) left.resize(keep);
            for (int deal = 0; deal < 50; ++deal) {
                scene->setData();
                scene->opt = {l.clip("option1"), l.clip("option2"), l.clip("option3"), l.clip("option4")};
                scene->showSideOption();
                std::set<std::string> shown;
                int rights = 0;
                for (int card = 1; card <= 4; ++card) {
                    const std::string item(optionOf(l, card)->currentLabel());
                    shown.insert(item);
                    rights += std::count(left.begin(), left.end(), item) > 0 ? 1 : 0;
                }
                // The set swallows duplicates, so four different items are needed to reach 4.
                EXPECT_EQ(shown.size(), 4U);
                EXPECT_GE(rights, 1);
                EXPECT_LE(rights, keep == 1 ? 1 : 3);
            }
        }
    }
}

TEST(KelvarnLevel1, ReturnedDistractorsGetCrossSignsUntilNoneIsFree) {
    World l(1);
    auto scene = l.scene();
    ASSERT_TRUE(placeOneAnswer(l, 200));  // reach a live deal with the wheel up
    for (int t = 0; t < 40 && !cardLive(l, 1); ++t) l.h.frames(1);
    // Make every card a distractor of the current question and return each.
    const auto& distractors = Step1_Kelvarn::kDistractors[static_cast<std::size_t>(scene->count - 1)];
    // Cards 1 to 4 take entries 1 to 4 and leave entry 0 out, so each question needs at least five
    // distractors.
    for (int card = 1; card <= 4; ++card) optionOf(l, card)->gotoAndStop(distractors[static_cast<std::size_t>(card)]);
    for (int card = 1; card <= 4; ++card) {
        SCOPED_TRACE(card);
        l.tap("option" + std::to_string(card));
        EXPECT_TRUE(scene->dragObject);
        l.h.press(415, 40);  // nowhere: the item glides back
        l.h.release(415, 40);
        EXPECT_TRUE(scene->glidePlaying());
        l.tap("btnPause");  // a press during the glide reaches the buttons only
        EXPECT_FALSE(Kelvarn::Paused);
        l.h.frames(12);
        EXPECT_FALSE(scene->dragObject);
        EXPECT_TRUE(cardLive(l, card));  // it can be picked again
        auto sign = l.clip("wrongSign" + std::to_string(card));
        // There are three signs for four cards, so the last return has none to check.
        if (card <= 3) {
            EXPECT_DOUBLE_EQ(sign->x(), l.clip("option" + std::to_string(card))->x());
            EXPECT_DOUBLE_EQ(sign->y(), l.clip("option" + std::to_string(card))->y());
            EXPECT_TRUE(l.effectPlaying(SC::Kelvarn_SOUND_WRONG));
        }
    }
    // The fourth return found no free sign.
    const auto fourth = l.clip("option4");
    for (int n = 1; n <= 3; ++n) {
        const auto s = l.clip("wrongSign" + std::to_string(n));
        EXPECT_FALSE(s->x() == fourth->x() && s->y() == fourth->y()) << n;
    }
    // The next right placement deals anew and takes the signs down.
    optionOf(l, 1)->gotoAndStop(scene->answers[static_cast<std::size_t>(scene->count - 1)].front());
    l.tap("option1");
    // The carried twin's name is one letter followed by the item, so dropping the first letter
    // gives the label that slotFor compares.
    l.tap(slotFor(l, std::string(scene->dragObject->name().substr(1))));
    for (int n = 1; n <= 3; ++n) EXPECT_LT(l.clip("wrongSign" + std::to_string(n))->x(), 0);
}

TEST(KelvarnLevel1, AnAnswerOnAnotherSlotComesBackWithoutASign) {
    World l(1);
    auto scene = l.scene();
    ASSERT_TRUE(placeOneAnswer(l, 200));
    for (int t = 0; t < 40 && !cardLive(l, 1); ++t) l.h.frames(1);
    const auto& left = scene->answers[static_cast<std::size_t>(scene->count - 1)];
    // One answer is carried and the other's slot is the wrong target, so two must still be open.
    ASSERT_GE(left.size(), 2U);
    optionOf(l, 1)->gotoAndStop(left[0]);
    const std::string other = slotFor(l, left[1]);
    l.tap("option1");
    l.tap(other);
    l.h.frames(12);
    EXPECT_FALSE(scene->dragObject);
    for (int n = 1; n <= 3; ++n) EXPECT_LT(l.clip("wrongSign" + std::to_string(n))->x(), 0);
    // Only the placement that opened the test has scored; the miss neither adds nor takes points.
    EXPECT_EQ(scene->gameScore, 100);
}

TEST(KelvarnLevel1, TheClockLosesTheLevelWhileCarryingAndParksTheTwin) {
    World l(1);
    auto scene = l.scene();
    ASSERT_TRUE(placeOneAnswer(l, 200));
    for (int t = 0; t < 40 && !cardLive(l, 1); ++t) l.h.frames(1);
    l.tap("option1");
    auto twin = scene->dragObject;
    ASSERT_TRUE(twin);
    scene->levelTime = 0;
    // One clock second is 31 ticks, so the clock is sure to move on from 0 within this run.
    l.h.frames(31);
    EXPECT_EQ(l.h.runtime().trace().details("endLevel"), std::vector<std::string>{"0"});
    EXPECT_DOUBLE_EQ(twin->x(), -300);
    // A lost level still puts its 100 points in the total, while the level score stays 0.
    EXPECT_DOUBLE_EQ(Kelvarn::totalScore1, 100);
    EXPECT_DOUBLE_EQ(Kelvarn::levelScore1, 0);
}

}  // namespace
}  // namespace fennimar::testing
