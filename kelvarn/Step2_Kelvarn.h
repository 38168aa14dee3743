#pragma once

#include "kelvarn/KelvarnRequestScene.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fennimar {

// Gardening level 2, the garden chores: one fixed chain of thirty requests
// in which Pirrin digs, sows and waters a bed at her first place, is carried
// to the table for a lollipop and onto the sand to water the plants, sees
// the rose plant grow and bloom, sprays the insects and collects them into a
// jar, waters the garden with the pipe, fills a bucket with tomatoes and one
// with brinjals, drinks her milk at the table while a bird visits, and fills
// a last bucket with roses. She stands at one of five placements (flags
// pos1 to pos5); the clips of her labels call back at fixed frames and move
// the chain on.
class Step2_Kelvarn : public KelvarnRequestScene {
public:
    Step2_Kelvarn();

    void init() override;

    // The bubble's call once it has opened: the hint hand for a harvest.
    void actProp();

    // Callbacks of the level's clips.
    void halfDiggingDone();
    void startAgain();
    void rattleDone();
    void diggingDone();
    void seedDropped();
    void secondDig();
    void pressingDone();
    void waterDone();
    void fertilizerDone();
    void lollyDone();
    void growUp();
    void callFlowers();
    void shockDone();
    void sprayDone();
    void checkInsectDone();
    void waterPipeDone();
    void checkTomatoDone();
    void checkBrinjalDone();
    void checkRoseDone();
    void birdGoBack();
    void milkDone();

    // The placement clip that holds the heroine now, or null while she is
    // carried.
    [[nodiscard]] std::shared_ptr<rt::MovieClip> placement() const;

    bool pos1 = true;
    bool pos2 = false;
    bool pos3 = false;
    bool pos4 = false;
    bool pos5 = false;
    // The harvest the next empty bucket is for: 1 tomatoes, 2 brinjals, 3 roses.
    int flag = 1;
    // Insects in the jar, or items in the bucket of the current harvest.
    int itemCount = 0;
    bool isPutting = false;
    bool plantGrow = false;
    int roseCounter = 0;
    // Pass counters kept by the chores' clips.
    int digCount = 0;
    int rattleCount = 0;
    int lollyCount = 0;
    int milkCount = 0;
    std::vector<std::string> arr1;  // insects
    std::vector<std::string> arr2;  // tomatoes
    std::vector<std::string> arr3;  // brinjals
    std::vector<std::string> arr4;  // trees

    static constexpr int kInsects = 8;
    static constexpr int kHarvest = 6;
    static constexpr int kRoseTicks = 20;

protected:
    void decideFirstAction() override;
    void pickUps() override;
    bool dropTests() override;
    [[nodiscard]] bool neverSentBack() const override;
    void showPicked(rt::MovieClip& picked, bool shown) override;
    void happyRule() override;
    bool storyTick() override;
    [[nodiscard]] std::shared_ptr<rt::MovieClip> moodPlacement() const override { return placement(); }
    [[nodiscard]] std::span<const std::string_view> moodFamilies() const override { return kFamilies; }
    void afterFamilyStep() override;

private:
    static constexpr std::array<std::string_view, 4> kFamilies{"jar", "tomato", "brinjal", "rose"};

    // Checked look-ups of the level's art (a miss is a strict diagnostic).
    [[nodiscard]] std::shared_ptr<rt::MovieClip> part(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<rt::MovieClip> partOf(std::string_view parent, std::string_view name) const;
    // A placement to a label; a carrying placement's jar or bucket then shows
    // its itemCount again.
    void setLabel(std::string_view placementName, std::string_view label);
    void syncJar(std::string_view placementName);
    void hand(int frame);
    void moveBubble(double x, double y);
    void closeBubble();
    void enable(std::string_view name, bool on);
    void enableIn(std::string_view parent, std::string_view name, bool on);
    void show(std::string_view name, bool on);
    [[nodiscard]] bool shows(std::string_view name) const;
    [[nodiscard]] bool carrying(std::string_view twin) const;
    [[nodiscard]] bool over(std::string_view name) const;
    [[nodiscard]] bool overIn(std::string_view parent, std::string_view name) const;
    void framesOf(const std::vector<std::string>& names, int frame);

    // The presses with nothing carried that are not pick-ups.
    bool lifts();
    void liftHeroine(std::string_view placementName, bool& flagOfPlace, double x, double bubbleX, double bubbleY,
                     int handFrame, std::string_view dropPlace);
    void liftFull(std::string_view twin, int twinFrame, std::string_view placementName, std::string_view tableBucket);
    bool handOvers();
    bool handOver(std::string_view twin, std::string_view request, std::string_view placementName,
                  std::string_view hitArea, bool placed);
    void putOnPlacement3();
    void bucketOnTable(std::string_view tableBucket);
    void finalSuccess();
    void collect(std::string_view placementName, std::string_view label);
    void collected(std::string_view placementName, std::string_view label, std::string_view nextRequest);
    void startGrowth();
    // The end of a chore: the placement back to "normal", the tool back in
    // its place, the mood clock on, the next request and its points.
    void choreDone(std::string_view placementName, std::string_view tool, const std::string& nextRequest);
};

}  // namespace fennimar
