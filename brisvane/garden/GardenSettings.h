#pragma once

#include <string>
#include <vector>

namespace fennimar {

// What sets the tomato levels apart in the garden engine: the kitchen scene
// of levels 1, 2 and 6 and the garden levels 3, 4 and 5. The engine reads
// everything level-specific from here; the stories add their requests, pick
// rules and callbacks on top.
struct GardenSettings {
    int level = 3;
    int startSeconds = 240;       // the clock at the start
    int framesPerSecond = 25;     // frames of one clock second
    int firstRequestDelay = 25;   // frames from init to decideFirstAction
    int bubbleDelay = 5;          // frames from a request to the bubble opening
    int impatienceStep = 60;      // frames between two mood steps
    int happyPause = 20;          // frames of a happy pause before its table is read
    int barWindow = 35;           // frames of a bar fill window
    int pointsPerRequest = 100;
    int bonusPerSecond = 4;
    double* scoreSlot = nullptr;  // the document's score slot of the level
    bool* muteFlag = nullptr;     // the document's mute flag of the level's effects
    bool ambience = false;        // the looping ambience "BGAMB" from the start
    std::string startBaby;        // the placement that asks at the start
    std::vector<std::string> waitExempt;     // requests that keep the impatience clock off
    std::vector<std::string> neverSentBack;  // twins a wrong drop leaves on the pointer
    std::vector<std::string> steppingObjects;  // step one frame instead of hiding while carried
    bool dropTestWithoutPick = true;   // the drop test runs while picking is off
    bool wrongDropSecondPose = false;  // a wrong drop also steps "normal1".."sobbing1"
    std::string watchExtra;       // a further label on which the watch sound goes on
    std::string cryExtra;         // a further label on which the cry sound goes on
    bool randomIdle = false;      // randomWatch draws an idle pose
    std::string bookPage;         // the recipe book's page at the start (none when empty)
    bool moodSecondPose = false;  // the mood ladder also walks "normal1".."sobbing1"
    bool pressEndsWithGame = false;  // once the level is over a press reaches only the buttons
};

// The settings of tomato level 1 to 6 (any other number gives level 3's).
[[nodiscard]] const GardenSettings& gardenSettings(int level);

}  // namespace fennimar
