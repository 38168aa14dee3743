// Where the two games' screen flows differ, each takes its own steps: one
// table of what each game does at those points, each seen in a fresh game.

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "tests/frame/core_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>

namespace fennimar::testing {
namespace {

// Asks the game's shared sound controller, so a GameWorld of that game must be alive and id must
// be a valid index into sounds().
template <class Doc>
bool effectPlays(int id) {
    return Doc::sound()->sounds()[static_cast<std::size_t>(id)].isPlaying();
}

// Each block builds its own world and lets it go before the next begins, then writes its finding
// under a sentence that serves as the map key. The expected maps in the test must repeat those
// sentences word for word.
template <class Doc>
std::map<std::string, bool> differences(const std::string& game, int effect) {
    std::map<std::string, bool> seen;
    {
        GameWorld<Doc> w(game);
        // Both flags are raised first, so finding them down afterwards can only be the work of
        // createWelcome. Clearing just one of them still counts as false.
        Doc::Paused = Doc::isLevelUp = true;
        w.doc()->createWelcome();
        seen["the Welcome clears Paused and isLevelUp"] = !Doc::Paused && !Doc::isLevelUp;
    }
    {
        GameWorld<Doc> w(game);
        w.doc()->createTutorial();
        w.doc()->startGame();
        // The effect starts after the level has opened, so nothing but endLevel stands between it
        // and the check.
        Doc::sound()->playSound(effect);
        w.doc()->endLevel(1);
        seen["a won level's effects stop"] = !effectPlays<Doc>(effect);
    }
    {
        GameWorld<Doc> w(game);
        w.doc()->createTutorial();
        w.doc()->startGame();
        w.doc()->pauseGame();
        w.doc()->unpauseGame();
        // Read before the unload below, while the overlay still shows what unpauseGame alone did
        // to it.
        seen["the shell's resume stops the overlay"] = !w.doc()->pauseScreen()->hasEventListener(rt::EventType::EnterFrame);
        w.host->unload();
        // The key is added for Brisvane alone, which is why its map has seven entries and
        // Kelvarn's six. All three flags must be set for it to read true.
        if constexpr (std::is_same_v<Doc, Brisvane>)
            seen["an unload from a level mutes the garden levels' effects"] =
                Brisvane::isSoundStop3 && Brisvane::isSoundStop4 && Brisvane::isSoundStop5;
    }
    {
        GameWorld<Doc> w(game);
        w.doc()->createTutorial();
        w.doc()->createYouWin();
        // Fetched before createWelcome leaves the final screen, so the frame is read from the very
        // screen that was shown.
        auto won = w.doc()->youWin();
        w.doc()->createWelcome();
        seen["Play Again sends the final screen to its frame 2"] = won->currentFrame() == 2;
    }
    {
        GameWorld<Doc> w(game);
        w.doc()->createCreditScreen();
        // Started once the Credits screen is up, so opening that screen cannot be what silences
        // it.
        Doc::sound()->playSound(effect);
        w.host->unload();
        seen["an unload from the Credits screen stops the effects"] = !effectPlays<Doc>(effect);
    }
    {
        GameWorld<Doc> w(game);
        seen["the document clips its display to the stage"] = w.doc()->scrollRect().has_value();
    }
    return seen;
}

TEST(FrameDifferences, EachGameTakesItsOwnStepsWhereTheTwoDiffer) {
    // Whole maps are compared, so a missing or extra key fails the test just as a wrong value
    // does. The map sorts its keys, so the order of the rows here is free.
    EXPECT_EQ(differences<Brisvane>("Brisvane", SoundController_Brisvane::SOUND_CLICK),
              (std::map<std::string, bool>{
                  {"the Welcome clears Paused and isLevelUp", true},
                  {"a won level's effects stop", true},
                  {"the shell's resume stops the overlay", false},
                  {"an unload from a level mutes the garden levels' effects", true},
                  {"Play Again sends the final screen to its frame 2", true},
                  {"an unload from the Credits screen stops the effects", false},
                  {"the document clips its display to the stage", false},
              }));
    EXPECT_EQ(differences<Kelvarn>("Kelvarn", SoundController_Kelvarn::Kelvarn_SOUND_CLICK),
              (std::map<std::string, bool>{
                  {"the Welcome clears Paused and isLevelUp", false},
                  {"a won level's effects stop", true},
                  {"the shell's resume stops the overlay", true},
                  {"Play Again sends the final screen to its frame 2", false},
                  {"an unload from the Credits screen stops the effects", true},
                  {"the document clips its display to the stage", true},
              }));
}

}  // namespace
}  // namespace fennimar::testing
