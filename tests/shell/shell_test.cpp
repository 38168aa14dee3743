/*
 * Runs the shell against headless services and checks what a player or the platform would notice:
 * display order, state, dialogs, analytics and the calls that reach a game. Platform, device and
 * service settings go in before the start, because start-up reads them. A test then moves through
 * intro, picker and game by taps, keys and counted frames. Calls into the games collect in a log
 * that takeLog() hands over and empties, so an expected list holds just the calls made since the
 * last one.
 */
#include "settings/BuildSettings.h"
#include "shell/PlatformSetup.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/GatedSource.h"

#include "runtime/display/TextField.h"

namespace fennimar::testing {
namespace {

using Log = std::vector<std::string>;

// Each case builds its own harness instead of using the fixture's, since analytics and
// architecture must be set before the document starts. The two cases flip both settings at once:
// x86 with analytics expects a tracker and no orientation guard, ARM without analytics expects the
// reverse.
TEST_F(ShellTest, StartUpSetsTheShellUpAndEndsOnTheAdManager) {
    struct Case {
        bool analytics;
        std::string arch;
    };
    for (const Case& c : {Case{true, "x86"}, Case{false, "ARM"}}) {
        SCOPED_TRACE(c.arch);
        rt::testing::Harness fresh(rt::testing::HarnessOptions{.contentDir = content_});
        // The shell's classes must be known before the document starts, or the cast below would
        // not find an SWCClass.
        registerShellClasses(fresh.classes());
        fresh.analytics().supported = c.analytics;
        fresh.device().architecture = c.arch;
        std::string error;
        // The cast gives null both when the start fails and when the document is of another class,
        // so the one assertion below covers both.
        auto doc = std::dynamic_pointer_cast<SWCClass>(rt::startDocument(fresh.runtime(), "shell.json", &error));
        ASSERT_TRUE(doc) << error;
        EXPECT_EQ(fresh.analytics().trackers,
                  c.analytics ? Log{std::string(settings::kAnalyticsIdAndroid)} : Log{});
        EXPECT_EQ(fresh.analytics().screens, c.analytics ? Log{"Fennimar"} : Log{});
        EXPECT_EQ(doc->orientationGuardInstalled(), c.arch == "ARM");
        EXPECT_EQ(doc->GameState(), "menu");
        EXPECT_EQ(doc->osType(), "android");
        EXPECT_EQ(doc->debugText(), "android");
        ASSERT_TRUE(doc->mobileApps());
        EXPECT_EQ(doc->getChildAt(doc->numChildren() - 1), doc->mobileApps()) << "the ad manager comes last, on top";
        EXPECT_TRUE(doc->getChildByName("blackpatch")->visible());
        EXPECT_EQ(fresh.connectivity().probe, settings::kProbeAddress);
        EXPECT_FALSE(doc->isPlaying());
        EXPECT_EQ(fresh.stage().scaleMode(), rt::ScaleMode::ExactFit);
        ASSERT_TRUE(doc->scrollRect());
        EXPECT_EQ(doc->scrollRect()->height, 480);
    }
}

// Checks the pure mapping from platform, device and layout flag to a setup, without starting a
// shell. The width stays 800 and the height follows the device: 600 gives the 4:3 of an iPad, 533
// the 3:2 of the iPhone3 and iPhone4 models. With the layout flag on, iOS rows go back to 480 and
// the text "isandroid", but the frame rate still follows the device.
TEST(PlatformSetupTable, EachPlatformAndDevice) {
    struct Case {
        std::string platform, os;
        bool layout;
        std::string osType;
        double areaHeight;
        // Empty when the setup leaves the frame rate alone, as in the android and amz rows.
        std::optional<double> rate;
        std::string text;
        bool noPatch;
        std::string portal;
    };
    const std::vector<Case> cases{
        {"android", "Linux", true, "android", 480, std::nullopt, "android", false, "GP"},
        {"amz", "Linux", true, "amz", 480, std::nullopt, "kindle", true, "AZS"},
        {"ios", "iPad4,1", false, "ios", 600, 22.0, "ipad", false, "APPS"},
        {"ios", "iPhone4,1", false, "ios", 533, 22.0, "iphone4", false, "APPS"},
        {"ios", "iPhone3,2", false, "ios", 533, 22.0, "iphone4", false, "APPS"},
        {"ios", "iPhone7,2", false, "ios", 480, 12.0, "iphone6", false, "APPS"},
        {"ios", "iPad4,1", true, "ios", 480, 22.0, "isandroid", false, "APPS"},
        {"ios", "iPhone7,2", true, "ios", 480, 12.0, "isandroid", false, "APPS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform + " " + c.os);
        const PlatformSetup s = platformSetup(c.platform, c.os, c.layout);
        EXPECT_EQ(s.osType, c.osType);
        EXPECT_EQ(s.visibleArea.width, 800);
        EXPECT_EQ(s.visibleArea.height, c.areaHeight);
        EXPECT_EQ(s.frameRate, c.rate);
        EXPECT_EQ(s.debugText, c.text);
        EXPECT_EQ(s.removeBlackPatch, c.noPatch);
        EXPECT_EQ(s.portal, c.portal);
    }
}

// The portal must reach the game before "Main on stage" is logged, so the game knows it when it
// starts. Without a black patch the back button is the topmost child in the game, and it stays
// above the picker after the return to the menu.
TEST_F(ShellTest, PlatformsOtherThanAndroidStartAndSendTheirPortal) {
    shellSettings().platform = "amz";
    startGame();
    EXPECT_EQ(shell->osType(), "amz");
    EXPECT_FALSE(shell->findChildByName("blackpatch")) << "no black patch on amz, for the whole run";
    EXPECT_EQ(takeLog(), (Log{"setPortal AZS", "Main on stage"}));
    EXPECT_EQ(topDown()[0], "btn_back");
    shell->backBtn_Press();
    EXPECT_EQ((std::vector<std::string>{topDown()[0], topDown()[1]}), (Log{"btn_back", "btn_Games"}));
}

// The text "isandroid" shows that the shell asks for its setup with the layout flag on; the same
// iPad without it would give "ipad". The rate of 22 is the one in the table above.
TEST_F(ShellTest, IosStartUpSetsItsFrameRate) {
    shellSettings().platform = "ios";
    h.device().os = "iPad4,1";
    start();
    EXPECT_EQ(h.stage().frameRate(), 22);
    EXPECT_EQ(shell->debugText(), "isandroid");
}

// A turn is refused when three things meet: the stage is wider than high, the device is sideways
// now, and the target is upright or upside down. The other rows each break one of these conditions
// and must turn.
TEST_F(ShellTest, OrientationGuardRefusesOnlyTurnsUprightFromSideways) {
    using O = rt::Orientation;
    h.device().architecture = "ARM";
    start();
    // Activation can come many times in a run. The guard must not add another listener each time,
    // so three activations still leave one.
    for (int i = 0; i < 3; ++i) h.runtime().activate();
    EXPECT_EQ(orientation().changingListeners(), 1u);
    EXPECT_TRUE(h.lifecycle().awake);
    struct Case {
        double w, h;
        O from, to;
        bool turns;
    };
    const std::vector<Case> cases{
        {800, 480, O::RotatedLeft, O::RotatedRight, true},  {800, 480, O::RotatedRight, O::RotatedLeft, true},
        {800, 480, O::RotatedLeft, O::Default, false},      {800, 480, O::RotatedRight, O::UpsideDown, false},
        {800, 480, O::Default, O::RotatedLeft, true},       {800, 480, O::UpsideDown, O::Default, true},
        {480, 800, O::RotatedLeft, O::Default, true},
    };
    for (const auto& c : cases) {
        h.stage().setStageSize(c.w, c.h);
        // The starting orientation is written directly, because reaching it by a turn could itself
        // be refused by the guard.
        orientation().current = c.from;
        EXPECT_EQ(orientation().turn(c.to), c.turns) << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
    }
}

// Steps to one frame before the button is due, then onto that frame, so a shift of a single frame
// in the intro fails here.
TEST_F(ShellTest, IntroEndsOnlyOnItsArmedStartButton) {
    start();
    h.frames(kIntroFrames - 1);
    EXPECT_FALSE(h.find("start2")) << "the start button comes with the bar's 150th frame";
    EXPECT_TRUE(h.find("start1"));
    h.frames(1);
    // Five frames past the end show that the bar holds at 150 and the button stays, instead of the
    // clip looping back to its start.
    h.frames(5);
    ASSERT_TRUE(h.find("start2"));
    EXPECT_EQ(shell->child<rt::MovieClip>("mc2")->child<rt::MovieClip>("bar")->currentFrame(), 150);
    ASSERT_TRUE(h.tap("start2"));
    EXPECT_FALSE(shell->findChildByName("mc2"));
    EXPECT_FALSE(shell->findChildByName("bar"));
    EXPECT_EQ(shell->debugText(), "-1");
    EXPECT_TRUE(h.find("Brisvane") && h.find("Kelvarn"));
}

// The first pick has to read a movie and finishes on a later frame. Once a game's classes are in,
// picking it again starts it inside the tap, so no frame is run before the state is checked.
TEST_F(ShellTest, FirstPickLoadsAndLaterPicksStartAtOnce) {
    start();
    skipIntro();
    ASSERT_TRUE(h.tap("Brisvane"));
    EXPECT_EQ(shell->debugText(), "Brisvane.json");
    EXPECT_EQ(h.runtime().trace().details("debug"), (Log{"android", "-1", "0", "Brisvane.json"}));
    EXPECT_FALSE(shell->loadedObject()) << "the first load completes on a later frame";
    h.frames(1);
    EXPECT_EQ(takeLog(), (Log{"setPortal GP", "Main on stage"}));
    EXPECT_EQ(shell->GameState(), "play");
    EXPECT_FALSE(shell->findChildByName("btn_Games"));
    const auto order = topDown();
    EXPECT_EQ((Log{order[0], order[1]}), (Log{"blackpatch", "btn_back"}));
    // The third child from the top is the game itself: the black patch and the back button must
    // lie above it, or the game would cover them.
    EXPECT_EQ(shell->getChildAt(shell->numChildren() - 3), shell->loadedObject());

    ASSERT_TRUE(h.tap("btn_back"));
    // The game clears its graphics and resets before the shell lets go of it.
    EXPECT_EQ(takeLog(), (Log{"clearGraphics", "resetAll"}));
    EXPECT_EQ(shell->GameState(), "menu");
    EXPECT_FALSE(shell->loadedObject());
    const auto after = topDown();
    EXPECT_EQ((Log{after[0], after[1], after[2]}), (Log{"btn_back", "blackpatch", "btn_Games"}));

    ASSERT_TRUE(h.tap("Brisvane"));
    EXPECT_EQ(shell->GameState(), "play") << "a loaded game starts without a load";
    EXPECT_EQ(takeLog(), (Log{"setPortal GP", "Main on stage"}));
    // The back key leaves the game just as the button did above, which brings the picker back for
    // the next tap.
    h.runtime().keyDown(rt::Key::Back);
    ASSERT_TRUE(h.tap("Kelvarn"));
    EXPECT_EQ(shell->GameState(), "menu") << "the second game's movie loads first";
    h.frames(1);
    ASSERT_TRUE(game());
    EXPECT_EQ(game()->symbolName(), "Kelvarn");
    EXPECT_TRUE(h.classes().hasClass("Brisvane")) << "the first game's classes stay";
}

// Two picks fall before the frame that completes the load. The load belongs to the first pick, the
// start to the second.
TEST_F(ShellTest, TheLastPickDuringALoadStarts) {
    start();
    skipIntro();
    // loadNow gives a false value on success. Kelvarn's classes must be in beforehand, because the
    // load that follows is Brisvane's and would not bring them.
    ASSERT_FALSE(h.runtime().loader().loadNow("Kelvarn.json"));
    ASSERT_TRUE(h.tap("Brisvane"));
    ASSERT_TRUE(h.tap("Kelvarn"));
    EXPECT_EQ(shell->classname(), "Kelvarn");
    h.frames(1);
    ASSERT_TRUE(shell->loadedObject());
    ASSERT_TRUE(game());
    EXPECT_EQ(game()->symbolName(), "Kelvarn");
    ASSERT_TRUE(h.tap("btn_back"));
    EXPECT_FALSE(shell->loadedObject());
}

// In a window a game's movie is read while the frames go on: the picker
// stays, a pick only changes the game to start, the back key asks the quit
// question, and the game of the last pick starts once the movie is in.
TEST_F(ShellTest, WhileAGamesMovieIsReadThePickerStaysAndTheLastPickStarts) {
    start();
    skipIntro();
    ASSERT_FALSE(h.runtime().loader().loadNow("Kelvarn.json"));
    auto gated = std::make_shared<rt::testing::GatedSource>(std::make_shared<rt::FolderSource>(content_));
    // The gate goes in after Kelvarn has loaded, so the read count starts at zero and counts
    // Brisvane's read alone.
    h.runtime().loader().setSource(gated);
    // Reads must leave the frame thread here; a frame that waited for the closed gate would never
    // return.
    h.runtime().loader().setWaitForReads(false);
    ASSERT_TRUE(h.tap("Brisvane"));
    // Makes sure the worker is inside the read before the frames run, so that they really pass
    // during a load.
    ASSERT_TRUE(gated->awaitReads(1));
    h.frames(10);
    EXPECT_FALSE(shell->loadedObject());
    EXPECT_EQ(shell->GameState(), "menu");
    EXPECT_TRUE(h.find("btn_Games"));
    ASSERT_TRUE(h.tap("Kelvarn"));
    EXPECT_EQ(shell->classname(), "Kelvarn");
    EXPECT_EQ(shell->debugText(), "Kelvarn.json");
    h.runtime().keyDown(rt::Key::Back);
    ASSERT_EQ(h.dialog().shown.size(), 1u);
    // Turning down the quit question must not disturb the load that is still going on.
    ASSERT_TRUE(h.dialog().answer("NO!"));
    h.frames(3);
    EXPECT_FALSE(shell->loadedObject());
    EXPECT_EQ(gated->readsBegun(), 1) << "a pick during the load loads nothing more";

    gated->open();
    // The worker finishes in wall time, not on a known frame, so this runs frames until the game
    // appears or the time limit ends.
    ASSERT_TRUE(rt::testing::framesUntil(h.runtime(), [this] { return shell->loadedObject() != nullptr; }));
    ASSERT_TRUE(game());
    EXPECT_EQ(game()->symbolName(), "Kelvarn");
    EXPECT_EQ(shell->GameState(), "play");
    EXPECT_TRUE(h.classes().symbol("Brisvane")) << "the movie read meanwhile is in";
}

// Goes through three failures in a row on one shell: a missing file, a load whose final pick has
// no class, and a refused name. A pick left marked as loading after one of them would block the
// next.
TEST_F(ShellTest, AFailedLoadLeavesTheNextPickWorking) {
    start();
    skipIntro();
    std::filesystem::remove(content_ / "Kelvarn.json");
    ASSERT_TRUE(h.tap("Kelvarn"));
    h.frames(1);
    EXPECT_EQ(shell->debugText(), "load failed");
    EXPECT_EQ(h.runtime().trace().details("error"), Log{"Cannot load the specified file."});
    EXPECT_FALSE(shell->isLoaded());
    EXPECT_EQ(shell->GameState(), "menu");

    // A pick that changes during the load to a game whose movie is missing.
    ASSERT_TRUE(h.tap("Brisvane"));
    ASSERT_TRUE(h.tap("Kelvarn"));
    h.frames(1);
    EXPECT_FALSE(shell->loadedObject()) << "no class of the last pick: nothing starts";
    EXPECT_FALSE(shell->isLoaded());

    // A refused file name.
    shell->loadSwf("../outside.json", "Kelvarn");
    h.frames(1);
    EXPECT_EQ(shell->debugText(), "secrity load failed");

    // Brisvane's movie came in during the second failure, so this tap starts the game without a
    // frame.
    ASSERT_TRUE(h.tap("Brisvane"));
    EXPECT_EQ(shell->GameState(), "play") << "the picker works after every failure";
}

TEST_F(ShellTest, AMovieWithoutAGameClassStartsNothing) {
    start();
    skipIntro();
    // The class named Kelvarn now builds a plain movie clip. The load succeeds, but what it
    // creates is no game, so the shell must drop it and keep the picker.
    h.classes().registerClass("Kelvarn", [] { return std::make_shared<rt::MovieClip>("Kelvarn"); });
    ASSERT_TRUE(h.tap("Kelvarn"));
    h.frames(1);
    EXPECT_FALSE(shell->loadedObject());
    EXPECT_FALSE(shell->isLoaded());
    EXPECT_TRUE(shell->findChildByName("btn_Games"));
}

TEST_F(ShellTest, BackKeyAndQuitQuestion) {
    start();
    skipIntro();
    // True means the key was handled, so the platform does not act on it; Enter below returns
    // false and passes through.
    EXPECT_TRUE(h.runtime().keyDown(rt::Key::Back)) << "the system never sees the back key";
    ASSERT_EQ(h.dialog().shown.size(), 1u);
    EXPECT_EQ(h.dialog().shown[0].title, "Do you realy want to exit?");
    EXPECT_EQ(h.dialog().shown[0].message, "Yes or no?");
    EXPECT_EQ(h.dialog().shown[0].buttons, (Log{"YES!", "NO!"}));
    h.runtime().keyDown(rt::Key::Back);
    EXPECT_EQ(h.dialog().shown.size(), 1u) << "one question at a time";
    ASSERT_TRUE(h.dialog().answer("NO!"));
    EXPECT_EQ(h.lifecycle().quits, 0);
    EXPECT_EQ(shell->GameState(), "menu");
    EXPECT_FALSE(h.runtime().keyDown(rt::Key::Enter));

    // "btn_settings" makes the state "play": the next back only returns to "menu".
    auto settingsButton = std::make_shared<rt::Sprite>();
    settingsButton->setName("btn_settings");
    // The sprite needs a drawn area for a press to hit. It goes on top of the shell's children, so
    // nothing covers it.
    auto face = std::make_shared<rt::Shape>(std::vector<rt::ShapeItem>{rt::Shape::rect({700, 400, 60, 60}, 0)});
    settingsButton->addChild(face);
    shell->addChild(settingsButton);
    ASSERT_TRUE(h.tap("btn_settings"));
    EXPECT_EQ(shell->GameState(), "play");
    h.runtime().keyDown(rt::Key::Back);
    EXPECT_EQ(shell->GameState(), "menu");
    // The count is still one: in state "play" the back key changes the state and asks nothing.
    EXPECT_EQ(h.dialog().shown.size(), 1u);

    ASSERT_TRUE(h.tap("btn_back"));
    ASSERT_TRUE(h.dialog().answer("YES!"));
    EXPECT_EQ(h.lifecycle().quits, 1);
}

// However a question ends, the shell must note that it is gone; otherwise the rule of one question
// at a time would block the back key for good.
TEST_F(ShellTest, AQuestionClosedWithoutAButtonOrNotShownIsAskedAgain) {
    start();
    skipIntro();
    using End = std::function<bool(rt::ScriptedDialog&)>;
    const std::pair<const char*, End> ends[] = {
        {"closed", [](rt::ScriptedDialog& d) { return d.close(); }},
        {"failed", [](rt::ScriptedDialog& d) { return d.fail("no display"); }},
        {"NO!", [](rt::ScriptedDialog& d) { return d.answer("NO!"); }},
    };
    // Counts the questions so far: the passes expect 1, 2 and 3, and the last key press 4.
    std::size_t asked = 0;
    for (const auto& [how, end] : ends) {
        h.runtime().keyDown(rt::Key::Back);
        ASSERT_EQ(h.dialog().shown.size(), ++asked) << "the back key asks again after " << how;
        ASSERT_TRUE(end(h.dialog()));
        EXPECT_EQ(h.lifecycle().quits, 0);
        EXPECT_EQ(shell->GameState(), "menu");
    }
    h.runtime().keyDown(rt::Key::Back);
    EXPECT_EQ(h.dialog().shown.size(), ++asked);
}

TEST_F(ShellTest, WithoutADialogTheQuestionShowsNothing) {
    h.dialog().supported = false;
    start();
    h.runtime().keyDown(rt::Key::Back);
    EXPECT_TRUE(h.dialog().shown.empty());
    EXPECT_EQ(h.lifecycle().quits, 0);
}

TEST_F(ShellTest, BackKeyInAGameUnloadsItAndShowsThePointer) {
    startGame();
    // Stands for a game that hides the pointer while it runs; the menu needs it back.
    h.runtime().hidePointer();
    EXPECT_TRUE(h.runtime().keyDown(rt::Key::Back));
    EXPECT_EQ(shell->GameState(), "menu");
    EXPECT_TRUE(h.runtime().pointerShown());
    EXPECT_TRUE(h.dialog().shown.empty());
}

// The shell's pause must come before the game's own deactivate handler. With no game loaded,
// deactivation reaches nothing and the log stays empty.
TEST_F(ShellTest, DeactivationPausesTheGameBeforeItsOwnHandler) {
    start();
    h.runtime().deactivate();
    EXPECT_TRUE(gameLog->empty());
    skipIntro();
    pick("Brisvane");
    takeLog();
    h.runtime().deactivate();
    EXPECT_EQ(takeLog(), (Log{"pauseGame", "own deactivate"}));
    h.runtime().activate();
    EXPECT_TRUE(takeLog().empty()) << "coming back never unpauses through the shell";
}

TEST_F(ShellTest, ServicesToTheGame) {
    startGame();
    takeLog();
    shell->trackScreen("3");
    shell->trackScreen("GameWin");
    shell->trackScreen();
    // The first entry comes from start-up. Each later one is "Fennimar" with the argument added,
    // or "unknown" when there is none.
    EXPECT_EQ(h.analytics().screens, (Log{"Fennimar", "Fennimar3", "FennimarGameWin", "Fennimarunknown"}));

    shell->isAdComplete = true;
    shell->takeFree();
    EXPECT_FALSE(shell->isAdComplete);
    EXPECT_EQ(takeLog(), (Log{"unpauseGame", "unlockLevel"}));

    // After the game is gone the same calls must do no harm: takeFree() still clears its flag, but
    // no call is passed on.
    shell->backBtn_Press();
    takeLog();
    shell->isAdComplete = true;
    shell->takeFree();
    shell->callPause();
    shell->setPortal("GP");
    EXPECT_FALSE(shell->isAdComplete);
    EXPECT_TRUE(takeLog().empty()) << "nothing reaches a game that is gone";
}

TEST_F(ShellTest, WithoutAnalyticsNoScreenIsSent) {
    h.analytics().supported = false;
    startGame();
    shell->trackScreen("2");
    EXPECT_TRUE(h.analytics().screens.empty());
}

}  // namespace
}  // namespace fennimar::testing
