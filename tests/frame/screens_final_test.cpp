// The win and lose screens of both games: the total, the grade picture and
// the return to the shell's game picker 80 frames after they open.

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/FinalScreens_Brisvane.h"
#include "frame/common/ScreenSupport.h"
#include "frame/kelvarn/FinalScreens_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/display/TextField.h"
#include "tests/frame/screens_support.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace fennimar::testing {
namespace {

// Brings the document to its win or lose screen without playing a level, so the screen works from
// whatever scores and grade points the caller has already put in the statics.
template <class Doc>
void openFinal(Doc& doc, bool win) {
    doc.createTutorial();  // a final screen follows a level
    if (win)
        doc.createYouWin();
    else
        doc.createYouLose();
}

// Returns whichever final screen the document holds, win first. With neither open the result is
// null, which checkTotals asserts on before looking inside.
template <class Doc>
std::shared_ptr<rt::MovieClip> finalScreen(Doc& doc) {
    return doc.youWin() ? doc.youWin() : doc.youLose();
}

// One case: the scores and grade points put in, then the total text and the mySmiley frame that
// must come out. A fill may read fewer than the six slots, and then the rest have no effect.
struct TotalRow {
    bool win;
    int starCount;
    std::array<double, 6> slots;
    const char* total;
    int smiley;
};

// All rows share one world, so each must overwrite what the row before left in the statics. The
// order matters: createWelcome clears the scores, fill sets them, and only then does the final
// screen open and add them up.
template <class Doc>
void checkTotals(const std::string& game, std::initializer_list<TotalRow> rows, const std::function<void(const TotalRow&)>& fill) {
    GameWorld<Doc> w(game);
    for (const auto& row : rows) {
        SCOPED_TRACE(game + (row.win ? " win, " : " lose, ") + std::to_string(row.starCount) + " grade points");
        w.doc()->createWelcome();  // clears the scores
        fill(row);
        Doc::starCount = row.starCount;
        Doc::star = 2;  // the last level's grade, which the final grade leaves alone
        // Starting from the last level makes the later check for level 1 prove a reset.
        Doc::currentLevel = Doc::kMaxLevel;
        openFinal(*w.doc(), row.win);
        auto screen = finalScreen(*w.doc());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->template findChild<rt::TextField>("finalScore")->text(), row.total);
        // The last level's grade is 2 in each row, so the rows that expect frame 1 or 3 show that
        // the picture follows starCount instead.
        EXPECT_EQ(screen->template findChild<rt::MovieClip>("mySmiley")->currentFrame(), row.smiley);
        EXPECT_EQ(Doc::currentLevel, 1);
        EXPECT_EQ(Doc::star, 2);
        EXPECT_TRUE(w.h.runtime().pointerShown());
    }
}

TEST(FinalScreens, TomatoTotalsAndGrades) {
    // With six scores, 7 points average 7 / 6 = 1.17, taken up to frame 2, and 13 / 6 = 2.17 goes
    // up to 3. In the fractional row 100.7 + 0.6 + 0.2 = 101.5 shows as 101; cutting each score
    // first would give 100, rounding the sum 102.
    const std::array<double, 6> played{100, 540, 0, 0, 0, 0};
    const std::array<double, 6> none{};
    checkTotals<Brisvane>("Brisvane", {
        {true, 6, played, "640", 1},
        {true, 7, none, "0", 2},    // the average is taken upwards
        {true, 12, none, "0", 2},
        {true, 13, none, "0", 3},
        {true, 18, none, "0", 3},
        {true, 0, none, "0", 3},
        {true, 6, {100.7, 0.6, 0, 0, 0, 0.2}, "101", 1},  // the whole part of the sum
        {false, 6, played, "640", kLoseGradeFrame},
        {false, 18, none, "0", kLoseGradeFrame},
    }, [](const TotalRow& r) {
        Brisvane::totalScore1 = r.slots[0];
        Brisvane::totalScore2 = r.slots[1];
        Brisvane::totalScore3 = r.slots[2];
        Brisvane::totalScore4 = r.slots[3];
        Brisvane::totalScore5 = r.slots[4];
        Brisvane::totalScore6 = r.slots[5];
    });
}

TEST(FinalScreens, GardeningTotalsAndGrades) {
    // Only four scores count here: 250 + 125.5 + 40 = 415.5 shows as 415. Seven points average 7 /
    // 4 = 1.75, taken down to frame 1, and 8 / 4 is the first to reach 2.
    const std::array<double, 6> played{250, 0, 125.5, 40, 0, 0};
    const std::array<double, 6> none{};
    checkTotals<Kelvarn>("Kelvarn", {
        {true, 4, played, "415", 1},
        {true, 7, none, "0", 1},    // the average is taken downwards
        {true, 8, none, "0", 2},
        {true, 11, none, "0", 2},
        {true, 12, none, "0", 3},
        {true, 0, none, "0", 3},    // none counts as the lowest grade
        {false, 4, played, "415", kLoseGradeFrame},
    }, [](const TotalRow& r) {
        Kelvarn::totalScore1 = r.slots[0];
        Kelvarn::totalScore2 = r.slots[1];
        Kelvarn::totalScore3 = r.slots[2];
        Kelvarn::totalScore4 = r.slots[3];
    });
}

template <class Doc>
void returnsOnce(const std::string& game, bool win) {
    SCOPED_TRACE(game + (win ? " win" : " lose"));
    GameWorld<Doc> w(game);
    openFinal(*w.doc(), win);
    auto screen = finalScreen(*w.doc());
    // Were a second count started, two steps a frame would bring the return in about half the
    // time, and the zero check below would fail.
    dynamic_cast<Screen&>(*screen).init();  // a second init counts no second time
    w.h.frames(kReturnFrames - 1);
    EXPECT_EQ(w.host->count("backBtn_Press"), 0);
    w.h.frames(1);
    EXPECT_EQ(w.host->count("backBtn_Press"), 1);
    // The host unloaded the game from inside the screen's own tick.
    EXPECT_EQ(w.host->loaded, nullptr);
    // The local pointer keeps the screen alive after the unload, so its missing parent can still
    // be checked.
    EXPECT_EQ(screen->parent(), nullptr);
    w.h.frames(2 * kReturnFrames);
    EXPECT_EQ(w.host->count("backBtn_Press"), 1);
}

TEST(FinalScreens, ReturnToThePickerOnTheEightiethFrameOnce) {
    for (bool win : {true, false}) {
        returnsOnce<Brisvane>("Brisvane", win);
        returnsOnce<Kelvarn>("Kelvarn", win);
    }
}

template <class Doc>
void playAgainCancelsTheReturn(const std::string& game) {
    SCOPED_TRACE(game);
    GameWorld<Doc> w(game);
    openFinal(*w.doc(), true);
    auto left = finalScreen(*w.doc());  // kept alive past its visit
    w.h.frames(50);
    ASSERT_TRUE(w.h.tap("BtnPlayAgain"));
    EXPECT_EQ(screenShown(*w.doc()), "Welcome_" + game);
    EXPECT_EQ(left->parent(), nullptr);
    // At 50 of 80 frames the old count had 30 to go; these 160 frames run well past that point.
    w.h.frames(2 * kReturnFrames);
    EXPECT_EQ(w.host->count("backBtn_Press"), 0);
    EXPECT_EQ(screenShown(*w.doc()), "Welcome_" + game);
    // The next game starts at level 1, with an interstitial before it.
    const int popups = w.host->count("showPopup");
    ASSERT_TRUE(w.h.tap("BtnPlay"));
    EXPECT_EQ(w.host->count("showPopup"), popups + 1);
    EXPECT_EQ(w.doc()->tutorial()->currentFrame(), 1);
}

TEST(FinalScreens, PlayAgainLeavesThePendingReturnWithNoParentToCall) {
    playAgainCancelsTheReturn<Brisvane>("Brisvane");
    playAgainCancelsTheReturn<Kelvarn>("Kelvarn");
}

TEST(FinalScreens, TomatoPlayAgainSilencesTheWinScreenBeforeTheWelcomeMusic) {
    GameWorld<Brisvane> w("Brisvane");
    openFinal(*w.doc(), true);
    w.h.frames(3);
    ASSERT_TRUE(playing(w.h, "WinSound_Brisvane"));
    ASSERT_TRUE(playing(w.h, "BGSoundAm_Brisvane"));
    ASSERT_TRUE(w.h.tap("BtnPlayAgain"));
    EXPECT_FALSE(playing(w.h, "WinSound_Brisvane"));
    EXPECT_TRUE(playing(w.h, "WelcomeSound_Brisvane"));
    EXPECT_TRUE(playing(w.h, "BGSoundAm_Brisvane"));  // the Welcome's own, started again
    EXPECT_TRUE(playing(w.h, "ClickSound_Brisvane"));
}

TEST(FinalScreens, WithoutAHostTheFinalScreenStaysUp) {
    rt::testing::Harness h;
    // The game-wide state is static and outlives a test, so it is reset here and again at the end,
    // where no GameWorld is in use.
    Brisvane::resetGameWideState();
    registerFrameClasses(h.classes());
    registerLinksClasses(h.classes());
    h.loadMovie("Brisvane");
    auto holder = std::make_shared<rt::MovieClip>();  // a clip, but no host
    h.stage().addChild(holder);
    auto doc = std::dynamic_pointer_cast<Brisvane>(h.classes().create("Brisvane"));
    holder->addChild(doc);
    doc->Main();
    openFinal(*doc, false);
    h.frames(3 * kReturnFrames);
    EXPECT_EQ(screenShown(*doc), "YouLose_Brisvane");
    Brisvane::resetGameWideState();
}

}  // namespace
}  // namespace fennimar::testing
