#pragma once

#include "brisvane/garden/GardenScene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fennimar {

// Tomato level 4, the garden bed: the hen scratches in the bed and is handed
// to Pirrin, who pets it until it flies off; a storm frightens her and the
// player strokes her calm; she reads the barometer, loosens the soil with the
// cultivator and digs with the trowel (a worm, a bird and a beetle come by),
// sows seeds in nine spots, is carried to the compost bucket, pours in the
// soil, the Epsom salt and the fertilizer, mixes, spreads the compost on the
// nine spots (refilling the trowel between them), covers the seeds by hand,
// waters the bed and is carried to the swing; a card says a week has passed
// and she claps and laughs. 50 scored acts. The level's clips call the
// `...Done` callbacks.
class Step3_Brisvane : public GardenScene {
public:
    // The art symbol of the scene.
    static constexpr const char* kSymbol = "GardenBedScene_Brisvane";
    // The nine spots of the bed.
    static constexpr int kSpots = 9;

    Step3_Brisvane();

    // Draws the next compost ingredient, or starts the thumbs-up once none is left.
    void randomMixFer();

    // Callbacks of the first half: the hen, the storm, the barometer, the
    // cultivator, the two trowel digs with the worm, the bird and the beetle.
    void digigingDone();
    void henGoesOutDone();
    void pirrinScarryDone();
    void cloudAnimationDone();
    void barometerThinkDone();
    void barometrNormalDone();
    void barometerMcDone();
    void hurrayAnimDone();
    void suitableTalkDone();
    void sitDownAnimDone();
    void cultivatorDone();
    void digByTrowelDone();
    void birdGoOutWormDone();
    void bettleRemoveDone();
    void flyLoopDone();
    // Callbacks of the second half: the three nine-spot series, the bucket,
    // the watering and the week card.
    void attachObjectDone();
    void dropSeedsDone();
    void soilDropDone();
    void saltDropDone();
    void ferDropDone();
    void thumbAnimDone();
    void mixingDone();
    void attachObjDone();
    void attachFertObjectDone();
    void dropFertilizerDone();
    void handAnimDone();
    void handAnimAllDone();
    void niceThumbAnimDone();
    void dropCanWaterDone();
    void afterAWeekDone();
    void playFrmDone();
    // Called by watering clips that no frame of this level places: no step
    // of the story follows them, so they do nothing.
    void firstWaterCanDone() {}
    void canDropWaterDone() {}

    // --- Level state, read and written by the clips (and tests).
    bool isCan1 = false;  // the wait between the barometer's zoom in and out
    bool isCan2 = false;  // the wait between the week card's two parts
    bool isCan3 = false;  // the wait between the swing and the week card
    bool isDigging = false;  // the second trowel dig is under way
    std::vector<std::shared_ptr<rt::MovieClip>> plantArray;  // spots left in the series
    int dropSeedCount = 0;
    int dropFertCount = 0;
    int handCount = 0;
    int bukCount = 3;  // the bucket's fill picture
    bool hand1PosT = false;  // the hint hand pointed at the bed for the compost
    std::vector<std::string> itemArrayMixFer;  // compost requests left to draw

    // Strokes over the heroine's face that serve the storm's request.
    static constexpr int kStrokes = 12;
    // Frames of the level's own waits.
    static constexpr int kZoomWait = 25;
    static constexpr int kCardWait = 20;
    static constexpr int kSwingWait = 25;

protected:
    void setScreen() override;
    void initStory() override;
    void decideFirstAction() override;
    void actHintStory() override;
    void actProp() override;
    void pressBeforeDrop() override;
    void moveStory(rt::Event& event) override;
    void checkBabyAct() override;
    void onBabyClick() override;
    void pickDispatch(const std::string& name) override;
    void glideBackHand(const std::string& twinName) override;
    void happyTable() override;
    void ownDelays() override;

private:
    [[nodiscard]] bool shows(std::string_view placement, std::string_view label) const;
    // The pressed spot of the series, if it blinks with `blinkLabel` under the press.
    [[nodiscard]] std::shared_ptr<rt::MovieClip> pressedSpot(std::string_view blinkLabel) const;
    // Serves a spot: the others go quiet while it plays its animation.
    void serveSpot(const std::shared_ptr<rt::MovieClip>& spot, std::string_view animation, std::string_view quiet);
    void spotsTo(std::string_view label) const;
    void allSpotsTo(std::string_view label) const;
    void refillSpots();
    // randomWatch, unless the placement already shows an idle pose.
    void idleUnlessIdle(std::string_view placement);
    // Starts a frame-counted wait; it counts in loopCnt from 0.
    void startWait(bool& flag);
    [[nodiscard]] bool waitOver(bool& flag, int frames);
    // Hands over a twin at its first frame (or `frame`), optionally placed
    // where it stays until the pointer moves.
    void carry(std::string_view twin, int frame = 1);
    void carryAt(std::string_view twin, int frame, double x, double y);
    void heroine(std::string_view label) const;
    void playFrom(std::string_view name, int frame) const;
    void playFrom(std::string_view name, std::string_view label) const;
    void swapBabyAndCultivator();
    void pickUpHeroine(std::string_view placement, std::string_view hand, std::string_view dropZone);
};

}  // namespace fennimar
