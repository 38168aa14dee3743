#pragma once

namespace fennimar {

// Which missed drops cost a bar step and a mood step (besides the glide).
enum class MissedDropCost {
    None,                   // the glide only
    WhileRequestOpen,       // while a request is open (isWaiting clear)
    WhileRequestOpenOnHit,  // the same, and only for a press on the heroine's "hit"
};

// What sets one gardening level's copy of the scene machinery apart from the
// others'. The members have no defaults on purpose: every row below states
// every field, and a row that forgets one does not build (missing
// designated initialisers are a warning, and warnings are errors).
struct KelvarnLevelSettings {
    int level;
    int clockSeconds;
    int bonusPerSecond;
    // The level's score slots in the document's game-wide state.
    double* levelScore;
    double* bonusScore;
    double* totalScore;
    // Ticks of a happy pause before its rule runs.
    int happyLength;
    // Whether the hand cursor replaces the system pointer (else both show).
    bool hidesPointer;
    // Whether effects other than "click" fall silent once the level is won.
    bool silentAfterEndGame;
    // Whether parking a carried twin brings the hand cursor back (unless the
    // level has ended).
    bool handBackAfterPark;
    // Ticks from init to the first request, and from a request to its
    // bubble opening; 0 where the level has no requests.
    int firstRequestDelay;
    int bubbleDelay;
    // Ticks between two steps of the heroine's mood clock; 0 for none.
    int moodPeriod;
    // Ticks of the score bar's fill window; 0 for no bar.
    int barWindow;
    MissedDropCost missedDropCost;
    // Whether the pause button is refused from the final success on, before
    // the level-end box is up (it is refused once the box is up in every level).
    bool pauseRefusedFromFinalSuccess;
};

// The row of gardening level 1 to 4; any other number gives level 1's.
[[nodiscard]] const KelvarnLevelSettings& kelvarnSettings(int level);

}  // namespace fennimar
