#pragma once

#include "brisvane/garden/GardenScene.h"

#include <string>
#include <vector>

namespace fennimar {

// Tomato level 3: Pirrin loads the garden wagon. The seeds first, then the
// five garden things in random order with a laugh and a clap between them,
// the spray bottle for the table, the cat's spray game and the toy in
// random order, the salt (on which the cat crashes the wagon), cleaning the
// cat, the insecticide, clothes, shoes and gloves, the plant protector and
// the cat's cage: 19 requests. The animations of the level's clips call the
// `...Done` callbacks.
class Step2_Brisvane : public GardenScene {
public:
    // The art symbol of the scene.
    static constexpr const char* kSymbol = "GardenWagonScene_Brisvane";

    Step2_Brisvane();

    // Random orders of the wagon things, the episodes and the laughs.
    void randomOrder();
    void randomOrder2();
    void randomLaugh();

    // Callbacks of the level's animations.
    void thinkWagonDone();
    void jumpFloorDone();
    void talkWithCatyDone();
    void lookAtToyDone();
    void playWithToyDone();
    void lookJumpCatyDone();
    void uWantSayDone();
    void jumpToSprayDone();
    void dropSprayDone();
    void headMoveAnimDone();
    void jumpBackDone();
    void crashedWagonDone();
    void longBackJumpDone();
    void cleanCatyDone();
    void thumbUpAnimDone();
    void thinkTomInfectDone();
    void hurrayAnimDone();
    void inPlantProtectDone();
    void thumbAnimDone();

    // Shown again by the cat-cleaning animation.
    void showBlueBottle();
    // Shown on the wagon by the drop-spray animation.
    void showWagonSprayBottle();

    std::vector<std::string> itemArray1;      // wagon things still to ask for
    std::vector<std::string> itemArray2;      // episodes still to play
    std::vector<std::string> itemArrayLaugh;  // laughs still to play
    int m1 = 0, m2 = 0, m3 = 0;
    std::string nextOrder, nextOrder1, nextOrder2;
    int sprayCnt = 0;  // repeats of the drop-spray animation

protected:
    void setScreen() override;
    void initStory() override;
    void decideFirstAction() override;
    void actHintStory() override;
    void actProp() override;
    void onBabyClick() override;
    void pickDispatch(const std::string& name) override;
    void glideBackHand(const std::string& twinName) override;
    void happyTable() override;

private:
    void heroine(std::string_view label) const;
    void think(std::string_view label, std::string_view picture) const;
    void wagonPicture(std::string_view name, bool shown) const;
    void impatienceOff();
};

}  // namespace fennimar
