#pragma once

#include "frame/kelvarn/Step_Kelvarn.h"

#include <string>

namespace fennimar {

// A STAND-IN for the gardening level scenes (Step1_Kelvarn to Step4_Kelvarn)
// until the levels themselves are built: it says so on screen, shows the
// level's number, runs the level clock (31 ticks a second; the level is
// lost once the clock has shown 00:00 for a full second), carries the pause
// button `btnPause`, the hand cursor `bigHand` and the two sound switches,
// and opens the real level-end panel `levelUp` as soon as its one button
// `btnFinish` is tapped, so that Next, the reward path and endLevel work as
// in a real level. The level classes, when they come, register under the
// same class names and take its place.
class StandInScene_Kelvarn : public Step_Kelvarn {
public:
    // `sceneClass` is the class name it stands in for ("Step1_Kelvarn" ...).
    explicit StandInScene_Kelvarn(const std::string& sceneClass);

    void init() override;
    void onDown(rt::Event& event) override;
    void onEnter(rt::Event& event) override;
    void unlockLevel() override;

    void showLevelUp();
    void gameOver(int n);
    void getGameTime(int seconds);

    [[nodiscard]] const std::string& sceneClass() const { return sceneClass_; }
    [[nodiscard]] int level() const { return level_; }

    int levelTime = 0;
    int tempTime = 0;
    int gameScore = 0;  // a stand-in serves no requests: it scores no points
    bool endGame = false;

private:
    void calculateStar();
    void attachHand();
    void setText(const char* name, const std::string& text);

    std::string sceneClass_;
    int level_ = 1;
};

}  // namespace fennimar
