// Screen flow of both games' document classes, driven through their create
// operations and the fixture levels, with a stand-in shell above them.

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "tests/frame/core_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fennimar::testing {
namespace {

using SB = SoundController_Brisvane;
using SK = SoundController_Kelvarn;

// The one screen or level container among the document's children (the
// overlay aside), by the name it was shown under.
template <class Doc>
std::string shownScreen(const Doc& doc) {
    // Gives the child's name when exactly one is shown, the fixed word "container" for a level,
    // and a count such as "(0 shown)" or "(2 shown)" otherwise. A screen left behind under the new
    // one therefore fails the comparison with a readable text.
    std::string shown;
    int count = 0;
    for (const auto& c : doc.children()) {
        if (c == doc.pauseScreen()) continue;
        ++count;
        // The level container is recognised by identity, not by name, so the flow tables can
        // expect the same word for any level.
        shown = c.get() == doc.container().get() ? "container" : c->name();
    }
    return count == 1 ? shown : "(" + std::to_string(count) + " shown)";
}

// Needs both the current index and a playing track: the index alone would also accept music that
// was chosen but has stopped. With no sound controller the answer is false.
template <class Doc>
bool musicPlays(int id) {
    auto* s = Doc::sound();
    return s && s->currentMusicIndex() == id && s->musics()[static_cast<std::size_t>(id)].isPlaying();
}

// An effect has no current index to compare, as several may sound at once, so only its own channel
// is asked.
template <class Doc>
bool effectPlays(int id) {
    auto* s = Doc::sound();
    return s && s->sounds()[static_cast<std::size_t>(id)].isPlaying();
}

// One step of a walk: act makes the calls, and the other fields are what must hold afterwards.
// Rows build on each other, each starting from the screen and level the row before it left, so
// they cannot be reordered or dropped singly.
struct FlowRow {
    const char* step;
    std::function<void()> act;
    std::string shown;
    std::string gameState;
    int music;
};

// Walks through the side screens, one won level and one lost one. The win moves the music from
// MUSIC_INGAME1 to MUSIC_INGAME2, and the lost row then starts the game from that second Tutorial.
TEST(FrameFlow, BrisvaneWalksItsScreensByTheirCreateOperations) {
    GameWorld<Brisvane> w("Brisvane");
    Brisvane& doc = *w.doc();
    EXPECT_EQ(shownScreen(doc), "Welcome_Brisvane");
    EXPECT_EQ(doc.GameState, "menu");
    EXPECT_DOUBLE_EQ(Brisvane::sound()->musicVolume(), 0.4);
    EXPECT_DOUBLE_EQ(Brisvane::sound()->soundVolume(), 1.0);
    EXPECT_TRUE(musicPlays<Brisvane>(SB::MUSIC_WELCOME));
    EXPECT_TRUE(effectPlays<Brisvane>(SB::SOUND_QVAMB));

    // The lambdas hold doc by reference and run only in the loop below, while w still keeps the
    // document alive.
    const std::vector<FlowRow> rows = {
        {"instruction", [&] { doc.createInstruction(); }, "Instruction_Brisvane", "play", SB::MUSIC_WELCOME},
        {"back", [&] { doc.createWelcome(); }, "Welcome_Brisvane", "menu", SB::MUSIC_WELCOME},
        {"credits", [&] { doc.createCreditScreen(); }, "CreditScreen_Brisvane", "play", SB::MUSIC_WELCOME},
        {"back", [&] { doc.createWelcome(); }, "Welcome_Brisvane", "menu", SB::MUSIC_WELCOME},
        {"play", [&] { doc.createTutorial(); }, "Tutorial_Brisvane", "play", SB::MUSIC_INGAME1},
        {"start", [&] { doc.startGame(); }, "container", "play", SB::MUSIC_INGAME1},
        {"won", [&] { doc.endLevel(1); }, "Tutorial_Brisvane", "play", SB::MUSIC_INGAME2},
        {"lost", [&] { doc.startGame(); doc.endLevel(0); }, "YouLose_Brisvane", "play", SB::MUSIC_GAMEOVER},
        {"again", [&] { doc.createWelcome(); }, "Welcome_Brisvane", "menu", SB::MUSIC_WELCOME},
    };
    // The step name goes into the failure message. The checks come after the flush, not straight
    // after the calls.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        row.act();
        w.h.runtime().flush();
        EXPECT_EQ(shownScreen(doc), row.shown);
        EXPECT_EQ(doc.GameState, row.gameState);
        EXPECT_TRUE(musicPlays<Brisvane>(row.music));
    }
    // Leaving the Welcome silences its ambience; the lose screen added the sob.
    EXPECT_TRUE(effectPlays<Brisvane>(SB::SOUND_QVAMB));
    // Checked after the last row, when the Welcome is back: its ambience sounds again and the sob
    // must be over.
    EXPECT_FALSE(effectPlays<Brisvane>(SB::SOUND_SOB));
    // Only the Tutorial of level 1 asks for an interstitial.
    EXPECT_EQ(w.host->count("showPopup"), 1);
    // Eleven entries come from nine rows: the Welcome shown at launch, one for each row, and one
    // more for the lost row, which opens a level and then the lose screen. A level is traced under
    // its own class name, where shownScreen says "container".
    EXPECT_EQ(w.h.runtime().trace().details("screen"),
              (std::vector<std::string>{"Welcome_Brisvane", "Instruction_Brisvane", "Welcome_Brisvane", "CreditScreen_Brisvane",
                                        "Welcome_Brisvane", "Tutorial_Brisvane", "Step1_Brisvane", "Tutorial_Brisvane",
                                        "Step1_Brisvane", "YouLose_Brisvane", "Welcome_Brisvane"}));
}

// Wins all four levels in a row to reach the final screen, then loses a new run. The music follows
// the level, from Kelvarn_MUSIC_INGAME1 to Kelvarn_MUSIC_INGAME4.
TEST(FrameFlow, KelvarnWalksItsScreensAndReportsEachLevelReached) {
    GameWorld<Kelvarn> w("Kelvarn");
    Kelvarn& doc = *w.doc();
    EXPECT_EQ(shownScreen(doc), "Welcome_Kelvarn");
    EXPECT_EQ(doc.GameState, "menu");
    EXPECT_TRUE(musicPlays<Kelvarn>(SK::Kelvarn_MUSIC_WELCOME));
    EXPECT_EQ(w.h.stage().scaleMode(), rt::ScaleMode::ExactFit);

    // A win leads to the next Tutorial, so the later won rows must call startGame before endLevel.
    // The lost row sets currentLevel to 1 itself, so it does not depend on what the finished run
    // left there.
    const std::vector<FlowRow> rows = {
        {"instruction", [&] { doc.createInstruction(); }, "Instruction_Kelvarn", "play", SK::Kelvarn_MUSIC_WELCOME},
        {"back", [&] { doc.createWelcome(); }, "Welcome_Kelvarn", "menu", SK::Kelvarn_MUSIC_WELCOME},
        {"credits", [&] { doc.createCreditScreen(); }, "CreditScreen_Kelvarn", "play", SK::Kelvarn_MUSIC_WELCOME},
        {"back", [&] { doc.createWelcome(); }, "Welcome_Kelvarn", "menu", SK::Kelvarn_MUSIC_WELCOME},
        {"play", [&] { doc.createTutorial(); }, "Tutorial_Kelvarn", "play", SK::Kelvarn_MUSIC_INGAME1},
        {"start", [&] { doc.startGame(); }, "container", "play", SK::Kelvarn_MUSIC_INGAME1},
        {"won 1", [&] { doc.endLevel(1); }, "Tutorial_Kelvarn", "play", SK::Kelvarn_MUSIC_INGAME2},
        {"won 2", [&] { doc.startGame(); doc.endLevel(1); }, "Tutorial_Kelvarn", "play", SK::Kelvarn_MUSIC_INGAME3},
        {"won 3", [&] { doc.startGame(); doc.endLevel(1); }, "Tutorial_Kelvarn", "play", SK::Kelvarn_MUSIC_INGAME4},
        {"won 4", [&] { doc.startGame(); doc.endLevel(1); }, "YouWin_Kelvarn", "play", SK::Kelvarn_MUSIC_YOUWIN},
        {"again", [&] { doc.createWelcome(); }, "Welcome_Kelvarn", "menu", SK::Kelvarn_MUSIC_WELCOME},
        {"lost", [&] { Kelvarn::currentLevel = 1; doc.createTutorial(); doc.startGame(); doc.endLevel(0); },
         "YouLose_Kelvarn", "play", SK::Kelvarn_MUSIC_GAMEOVER},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        row.act();
        w.h.runtime().flush();
        EXPECT_EQ(shownScreen(doc), row.shown);
        EXPECT_EQ(doc.GameState, row.gameState);
        EXPECT_TRUE(musicPlays<Kelvarn>(row.music));
    }
    // The host logs each call as its name, one separator and the argument. "trackScreen" has 11
    // characters, so substr(12) leaves only the argument, and rfind from position 0 matches
    // nothing but a prefix.
    std::vector<std::string> reports;
    for (const auto& c : w.host->calls)
        if (c.rfind("trackScreen", 0) == 0) reports.push_back(c.substr(12));
    // Each win reports the level it leads to, so the first report is "2" and level 1 has none. The
    // fourth win has no next level and reports "GameWin" instead.
    EXPECT_EQ(reports, (std::vector<std::string>{"2", "3", "4", "GameWin", "GameLose"}));
    // The table opens five Tutorials, but only those of the play and lost rows are for level 1,
    // which gives two popups.
    EXPECT_EQ(w.host->count("showPopup"), 2);
}

TEST(FrameFlow, WithoutAHostClipTheUpCallsAreSkipped) {
    // The document sits straight on the stage: no interstitial, no report,
    // and nothing else happens in their place.
    rt::testing::Harness h;
    // The game-wide state is static and outlives a test. No GameWorld is built here, so the test
    // resets it by hand, before and after.
    Kelvarn::resetGameWideState();
    registerFrameClasses(h.classes());
    registerLevelFixture(h.classes());
    registerLinksClasses(h.classes());
    stubMissingArt(h.classes(), symbolsOf("Kelvarn.json"));
    h.loadMovie("Kelvarn");
    auto doc = std::dynamic_pointer_cast<Kelvarn>(h.classes().create("Kelvarn"));
    h.stage().addChild(doc);
    // With no host to load the game, the test puts the document on the stage and starts it itself.
    doc->Main();
    doc->createTutorial();
    doc->startGame();
    // Losing takes the path that reports "GameLose" when a host is present, and the Tutorial above
    // takes the one that asks for a popup, so both kinds of up-call are reached without a host.
    doc->endLevel(0);
    EXPECT_TRUE(doc->youLose());
    Kelvarn::resetGameWideState();
}

}  // namespace
}  // namespace fennimar::testing

namespace fennimar::testing {
namespace {

// Unlike the test above, it registers no level fixture and stubs no art, and it goes no further
// than the first screen.
TEST(FrameMovies, BothGamesLoadAndStartOnTheirOwnArt) {
    // No test art: every class, name and frame the frame relies on comes
    // from the game movies themselves.
    for (const std::string game : {"Brisvane", "Kelvarn"}) {
        SCOPED_TRACE(game);
        // A new harness for each game keeps the classes, movie and trace of the first out of the
        // second.
        rt::testing::Harness h;
        // Both games are reset whichever one is loaded, so neither run inherits static state from
        // the other or from an earlier test.
        Brisvane::resetGameWideState();
        Kelvarn::resetGameWideState();
        registerFrameClasses(h.classes());
        registerLinksClasses(h.classes());
        h.loadMovie(game);
        auto host = std::make_shared<StandInHost>();
        h.stage().addChild(host);
        host->load(game);
        h.frames(2);
        // Only the first trace entry is compared, so the Welcome must be the first screen the game
        // shows.
        EXPECT_EQ(h.runtime().trace().details("screen").front(), "Welcome_" + game);
        // The game is unloaded before the resets, so they clear whatever static state the unload
        // itself sets.
        host->unload();
        Brisvane::resetGameWideState();
        Kelvarn::resetGameWideState();
    }
}

}  // namespace
}  // namespace fennimar::testing
