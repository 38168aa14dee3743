#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace fennimar {

// Music and effects volumes in percent.
struct Volumes {
    int music;
    int effects;
};

// What sets one game's frame apart from the other's, as data: the class
// names of its screens and level scenes, its score slots, the sounds each
// screen starts and the volumes it sets, and the steps of the screen flow
// that only one of the two games takes. The one screen flow of both games
// (GameDocumentBase, LevelContainerBase) reads it. Sounds are ids of the
// game's sound controller. The members have no defaults on purpose: every
// row states every field, and a row that forgets one does not build.
struct GameSettings {
    // --- Classes.
    std::string_view documentClass;
    std::string_view welcome, instruction, creditScreen, tutorial, youWin, youLose;
    // The scene class of each level, level 1 first; a level past the list
    // builds the first.
    std::span<const std::string_view> levelScenes;
    // The one scene class the container leaves on the frame it picks for
    // itself (empty: every scene is sent to frame 1).
    std::string_view ownFrameScene;

    // --- Game-wide score slots: all of them, which the Welcome clears, and
    // those the final screens add up.
    std::span<double* const> scoreSlots;
    std::span<double* const> totalSlots;

    // --- Sounds.
    int welcomeMusic, youWinMusic, youLoseMusic;
    // Effects each screen starts after its music. The Welcome's are stopped
    // again when a Welcome that was shown is dropped.
    std::span<const int> welcomeEffects, youWinEffects, youLoseEffects;
    // The music of each level, level 1 first, and of a level past the list
    // (-1: none).
    std::span<const int> levelMusic;
    int otherLevelMusic;

    // --- Volumes.
    // Set as the Welcome is put in place by its transition (none: untouched).
    std::optional<Volumes> welcomeVolumes;
    // Set by unpauseGame, and then, while the app is active, the second ones.
    Volumes resumeVolumes;
    std::optional<Volumes> activeResumeVolumes;

    // --- The document's display.
    // Whether the document clips its display to the stage, 800 x 480 from (0, 0).
    bool clipsToStage;
    // Whether Main sets the stage's scaling to exact fit.
    bool exactFitStage;

    // --- Steps only one game takes.
    // Whether the flow clears with the quick clear (clearGraphics1) before
    // the Welcome, a level and the final screens; else with clearGraphics.
    bool quickClearBetweenScreens;
    // Whether createWelcome clears Paused and isLevelUp.
    bool welcomeClearsPause;
    // Whether the Welcome always comes by its transition; else only when
    // another screen is up, and otherwise it is only put in place.
    bool welcomeAlwaysTransitions;
    // The clip inside the Welcome, by instance names from the screen down,
    // that its transition sends to frame 2 and plays (empty: none).
    std::span<const std::string_view> welcomeBaby;
    // Whether createTutorial says "play" before it asks for the first
    // level's interstitial (else after).
    bool playStateBeforeAd;
    // Whether taking a shown level down for the next Tutorial stops every effect.
    bool levelTakesEffects;
    // Whether putting a level in place also drops the Credits screen.
    bool levelDropsCredits;
    // Whether endLevel stops every effect first, and reports the screen it
    // reached to the shell's analytics.
    bool levelEndStopsEffects;
    bool reportsScreens;
    // Whether clearGraphics, finding a level up, also stops every effect and
    // every music, and then looks at no screen.
    bool levelClearStopsEverything;
    // Flags set when clearGraphics takes a running level down (the level
    // clears its own again at its init).
    std::span<bool* const> levelMutes;
    // Whether unpauseGame with the overlay up stops the overlay (its
    // remove), and the click it then plays (-1: none).
    bool resumeStopsOverlay;
    int resumeClick;
    // Whether resetAll stops every effect before the music.
    bool resetStopsEffects;
};

// The entry of `level` (1 first) in a per-level list of the settings, or
// `otherwise` for a level past it.
template <class T>
[[nodiscard]] T forLevel(std::span<const T> list, int level, T otherwise) {
    if (level < 1 || static_cast<std::size_t>(level) > list.size()) return otherwise;
    return list[static_cast<std::size_t>(level) - 1];
}

}  // namespace fennimar
