#pragma once

#include "brisvane/garden/GardenScene.h"
#include "runtime/display/Filters.h"

#include <optional>
#include <string>
#include <string_view>

namespace fennimar {

// The kitchen scene of tomato levels 1, 2 and 6. Its timeline holds two
// layouts: frame 1, the kitchen with the table, the window and the wash
// basin (levels 1 and 2), and frame 2, the kitchen with the blender
// (level 6). The constructor picks the layout, the asking heroine and the
// starting looks from the game's current level; the garden engine runs the
// frame loop, the clock, requests and the bubble, the mood, picking up and
// putting down, the happy holds and the level end, with this scene's rows
// (GardenSettings levels 1, 2 and 6). The scene's own tables here: what a
// request arms when its bubble opens, the hint hand of a carried object, the
// heroine's drops, the happy table, the free pick-ups, and the level stories
// with the callbacks of their clips.
class Step1_Brisvane : public GardenScene {
public:
    // The art symbol of the scene.
    static constexpr const char* kSymbol = "KitchenScene_Brisvane";

    Step1_Brisvane();

    // The game level the scene was built for (1, 2 or 6; any other builds
    // nothing and never asks).
    [[nodiscard]] int level() const { return level_; }

    // --- Level 1: tablet, book, rabbit and tomatoes.
    void gameStartDone();
    void openBookDone();
    void hurrayBookDone();
    void yesIdeaDone();
    void takeTommatoDone();
    void ThinkGrrnyDone();
    void rabHalfDone();
    void rabRunDone();
    void eatingDone();
    void goOutDone();
    void cuttingAnimDone();
    void seedRemoveAnimDone();
    // --- Level 1: parrot, seed jar and window.
    void flyOnTableDone();
    void angryAnimDone();
    void nonoAnimDone();
    void parrotOnTableDone();
    void beesCupDisAppearDone();
    void eatGuavaDone();
    void FlyoutDone();
    void dropWaterDone();
    void dropingSeedsDone();
    void wrapPlasticDone();
    void pokeAnimMiddleDone();
    void pokeAnimDone();
    void thumbsUpDone();
    void comeInBirdDone();
    void shockedDone();
    void goOutBirdDone();
    void sunAnimDone();
    // --- Level 2: the message card, the window, the wash basin, the table.
    void messageDone();
    void paperOutDone();
    void goFrWashBesinDone();
    void downInWaterDone();
    void dropSeedsDone();
    void shakeItDone();
    void wellDoneSuperbDone();
    void drinkJuiceDone();
    void dropOilDone();
    void dropSeedsNewDone();
    void hurraySayDone();
    // --- Level 6: the tomatoes washed and cut, the blender, the juice.
    void cuttTommDropDone();
    void appleBottAnimDone();
    void wellDoneThumbAnimDone();
    void carrotAnimDone();
    void chppdCerelyAnimDone();
    void iceDropAnimDone();
    void saouceDropAnimDone();
    void mixtureSauceAnimDone();
    void jugDropAnimDone();
    void drinkRedJuiceDone();
    void wowSaySeeDone();
    // --- Shared by the levels: the thinking loops (the heroine's label says
    // what comes next) and the tomato cutting of level 6.
    void thinkTomatofarmDone();
    void cutting4AnimDone();

    // --- Scene state beyond the engine's.
    bool step1Open = false;
    bool step2Open = false;
    bool step6Open = false;
    bool isTemp = false;   // the level-2 message card holds
    int tempCnt = 1;
    bool isCutDone = false;  // level 1: the first tomato is done
    double knifeCount = 0;   // level 6: tomatoes cut so far
    // The yellow glow the stories put on what to act on next.
    rt::GlowFilter gf{0xFFFF00, 1.0, 7, 10, 3, 3};

protected:
    void setScreen() override;
    void initStory() override;
    void decideFirstAction() override;
    void actHintStory() override;
    void actProp() override;
    void checkBabyAct() override;
    void onBabyClick() override;
    void pressBeforeDrop() override;
    void pickDispatch(const std::string& name) override;
    void glideBackHand(const std::string& twinName) override;
    void happyTable() override;
    void ownDelays() override;

private:
    void setScreen1();
    void setScreen2();
    void setScreen6();
    void decideFirstAction1();
    void decideFirstAction2();
    void dropLevel1();
    void pickLevel1(const std::string& name);
    void dropLevel2();
    void pickLevel2(const std::string& name);
    void dropLevel6();
    void pickLevel6(const std::string& name);
    // Level 2: the wash-basin heroine and the tap change drawing depths
    // while she drops the seeds into the strainer.
    void swapBasinDepths();

    // A drop test: the request is open and the press lies within the target.
    [[nodiscard]] bool dropOn(std::string_view request, std::string_view target,
                              std::string_view heroineName = "baby") const;
    // Asks a request where the bubble stands.
    void ask(const std::string& id) { setRequestInPlace(id); }
    // Moves the bubble; a scale not given keeps its sign.
    void placeBubble(double x, double y, std::optional<double> scaleX = {}, std::optional<double> scaleY = {});
    // The heroine at the table to a label.
    void heroine(std::string_view label) const { goLabel("baby", label); }
    // A happy hold: the heroine to a laugh or clap label, its effect, the hold.
    void happy(std::string_view heroineName, std::string_view label, std::string_view effect);
    // The common start of an ordinary row of the happy table.
    void happyRowDone();
    // A clip to "blank", neither it nor its children taking pointer input.
    void blankOff(std::string_view name) const;
    void input(std::string_view name, bool self, std::optional<bool> children = {}) const;
    void showAt(std::string_view name, int frame) const;
    // Hands a twin to the pointer on the given frame.
    void take(std::string_view twinName, int frame = 1);
    void glow(const std::shared_ptr<rt::DisplayObject>& target, bool on) const;
    [[nodiscard]] std::string labelOf(std::string_view name) const;

    int level_ = 0;
};

}  // namespace fennimar
