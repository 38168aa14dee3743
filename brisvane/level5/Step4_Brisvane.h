#pragma once

#include "brisvane/garden/GardenScene.h"

#include <string>
#include <string_view>
#include <vector>

namespace fennimar {

// Tomato level 5: Pirrin walks into the garden, is carried to the front of
// the eight young plants, waters them all, has three worms sprayed and the
// plants caged, is carried to the garden table and plays with a toy, and a
// crow frightens her. Carried among the plants she thinks of a scarecrow,
// which the player builds from a stick, a cloth and a hat and whose face the
// player draws with the pen from the table; back at the table with a second
// toy she sees the crow take fright. One month and two months pass on two
// cards, the plants are watered again, the tomatoes ripen and are picked into
// the basket she holds, and a full basket ends the level: 16 requests, 39
// scored acts. The heroine has four placements (`baby3` at the way in, `baby`
// in front of the plants, `baby1` at the table, `baby2` among the plants);
// the level's clips call the `...Done` callbacks.
class Step4_Brisvane : public GardenScene {
public:
    // The art symbol of the scene.
    static constexpr const char* kSymbol = "CrowGardenScene_Brisvane";

    // Sprays of the worm run; the spray clip hands the bottle back after
    // every spray but the last.
    static constexpr int kSprays = 3;
    // Where the spray clip draws the bottle it hands back.
    static constexpr double kBottleX = 329.65;
    static constexpr double kBottleY = 278.15;

    Step4_Brisvane();

    // --- Callbacks of the level's clips, in story order.
    void comeInGardenDone();
    void plant1ComeDone();
    void plant1AllDone();
    void shockWarmDone();
    void warmApperDone();
    void sprayAnimDone();
    void sprayAllAnimDone();
    void thumbAnimDone();
    void toyOrangeDone();
    void crowComeDone();
    void shockAnimDone();
    void warmThinkDone();
    void faceColorMcDone();
    void faceColorFillDone();
    void zoomOutFaceDone();
    void lookAtFaceDone();
    void hurrySayDone();
    void toyGreenDone();
    void getScaredDone();
    void yesAnimationDone();
    void onMnthMsgSee();
    void oneMonthMsgDone();
    void checkSproutDone();
    void msg2McDone();
    void goesOut2Done();
    void plant3ComeDone();
    void plant3AllDone();
    void myTommTalkingDone();
    void checkTommatoDone();

    // --- The level's own state.
    std::vector<std::string> plantArray;   // plants still to water, or to pick
    std::vector<std::string> insectArray;  // worms not yet sprayed
    int plant1Count = 0;  // plants watered in the first watering
    int plant3Count = 0;  // plants watered in the second watering
    int sprayCount = 0;   // sprays finished
    int tomCount = 1;     // frame of the basket picture: 1 + tomatoes in it
    bool isFirstTime = false;  // the crow has come once
    bool isCan1 = false;  // the one-month delay runs
    bool isCan2 = false;  // the two-month delay runs
    bool isCan3 = false;  // the worm delay runs

protected:
    void setScreen() override;
    void initStory() override;
    void decideFirstAction() override;
    void actHintStory() override;
    void checkBabyAct() override;
    void onBabyClick() override;
    void pickDispatch(const std::string& name) override;
    void happyTable() override;
    void ownDelays() override;

private:
    [[nodiscard]] std::string labelOf(std::string_view name) const;
    // Pattern 1: the heroine is taken from a placement to the pointer.
    void takeHeroine(std::string_view placement, std::string_view hitArea, std::string_view dropLabel,
                     std::string_view dropZone);
    // Pattern 2: she is put down on the drop zone as the new placement.
    [[nodiscard]] bool putHeroine(std::string_view dropZone, std::string_view placement);
    // Pattern 3: an object taken from its hit area; its twin on the pointer.
    void takeObject(std::string_view object, std::string_view hitArea, std::string_view twin, int twinFrame = 1);
    // A run's scored drop on one of `list` (plants or worms) showing `label`:
    // the element's name, or empty when the press hit none.
    [[nodiscard]] std::string runTarget(const std::vector<std::string>& list, std::string_view label) const;
    void scoreRunDrop(std::string_view placement);
    // A plant's watering clip has ended: the can back on the pointer for the
    // next plant (true), or none left in the run (false).
    bool nextPlant(int& watered, std::string_view blinkLabel);
    void water(const std::string& plant, std::string_view wateredLabel, std::string_view othersLabel);
    void sprayWorm(const std::string& worm);
    void scoreTomato();
    void endHarvest();
    void happyOn(std::string_view placement, std::string_view label, std::string_view key);
    void endHappyRow();
    void plants(std::string_view label) const;
    void plantsClickable(bool clickable) const;
    void clickable(std::string_view name, bool enabled) const;
    void frameOf(std::string_view name, int frame) const;
    // Plays a month card of `monthMsgMc` from a frame or a label.
    void playCard(std::string_view card, int frame) const;
    void playCard(std::string_view card, std::string_view label) const;
    void glowWorms(bool on) const;
};

}  // namespace fennimar
