#pragma once

#include "frame/brisvane/Step_Brisvane.h"

#include <string>

namespace fennimar {

// A STAND-IN for the tomato level scenes (Step1_Brisvane to Step4_Brisvane)
// until the levels themselves are built: it says so on screen, shows the
// level's number, runs the level clock (25 ticks a second; the level is
// lost when it reaches 0), carries the pause button `btnPause` and the hand
// cursor `bigHand`, and opens the real level-end box `levelUp` as soon as
// its one button `btnFinish` is tapped, so that Next, the reward path and
// endLevel work as in a real level. The level classes, when they come,
// register under the same class names and take its place.
class StandInScene_Brisvane : public Step_Brisvane {
public:
    // `sceneClass` is the class name it stands in for ("Step1_Brisvane" ...).
    explicit StandInScene_Brisvane(const std::string& sceneClass);

    void init() override;
    void onDown(rt::Event& event) override;
    void onMove(rt::Event& event) override;
    void onEnter(rt::Event& event) override;
    void onOut(rt::Event& event) override;
    void unlockLevel() override;

    // The level end: bonus, score slot, grade, then the box plays in.
    void showLevelUp();
    // Hands the level back to the document: 0 lost by time, 1 won and done.
    void gameOver(int n);
    // Writes the clock text: minutes, a colon, seconds.
    void getGameTime(int seconds);

    [[nodiscard]] const std::string& sceneClass() const { return sceneClass_; }

    int levelTime = 0;   // seconds left
    int tempTime = 0;    // ticks within the current second
    int gameScore = 0;   // a stand-in serves no requests: it scores no points
    int bonusScore = 0;
    bool endGame = false;
    bool levelPop = false;
    bool showHand = true;
    bool isOnBtn = false;

private:
    [[nodiscard]] double& scoreSlot() const;
    void calculateStar();
    void attachHand();
    void setText(const char* name, const std::string& text);

    std::string sceneClass_;
    int level_ = 1;
    int bonusPerSecond_ = 4;
};

}  // namespace fennimar
