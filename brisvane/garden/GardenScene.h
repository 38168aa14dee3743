#pragma once

#include "brisvane/garden/GardenSettings.h"
#include "frame/brisvane/Step_Brisvane.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Tween;
}

namespace fennimar {

// Where the thought bubble stands for a request, and how it is mirrored.
struct BubblePlace {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
};

// The machinery shared by the tomato levels, the kitchen scene of levels 1, 2
// and 6 and the garden levels 3, 4 and 5: the wiring
// to the level container, the per-frame step, the level clock, requests and
// the thought bubble, picking up and putting down with the return glide, the
// heroine's impatience, the hand cursor, the pause button, the score bar, the
// happy pause, the level end with its box and Next, and the effect facade.
// Each level is a subclass that tells its story through the hooks below; what
// differs between the levels in the machinery itself is in GardenSettings.
//
// The scene sits at the stage origin inside the level container, two
// display parents below the document class; its clips call back into it.
class GardenScene : public Step_Brisvane {
public:
    ~GardenScene() override;

    // The level container's calls.
    void init() override;
    void onDown(rt::Event& event) override;
    void onMove(rt::Event& event) override;
    void onEnter(rt::Event& event) override;
    void onOut(rt::Event& event) override;
    void unlockLevel() override;

    // The bubble's call at its open frame: starts the impatience (unless the
    // request keeps it off) and lets the story open the request's targets.
    void actHint();
    // Plays or stops the sound of an effect key of this level; silent once
    // the level has ended, the clock is out or the level's effects are muted.
    void playEffects(std::string_view key);

    // An index drawn from the random source for a list of `size` entries
    // (size > 0), never past its end.
    [[nodiscard]] static std::size_t randomIndex(std::size_t size);
    // The level's per-level settings.
    [[nodiscard]] const GardenSettings& settings() const { return settings_; }
    // The name of the carried twin, empty when nothing is carried.
    [[nodiscard]] std::string carriedName() const;
    [[nodiscard]] bool glidePlaying() const;
    // Checked look-ups of the scene's own art (a miss is a strict diagnostic).
    [[nodiscard]] std::shared_ptr<rt::MovieClip> clip(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<rt::DisplayObject> part(std::string_view name) const;
    void goLabel(std::string_view clipName, std::string_view label) const;
    // The object at a dotted path of names below the scene, or null (no
    // diagnostic: for parts a layout may lack).
    [[nodiscard]] std::shared_ptr<rt::DisplayObject> findPath(std::string_view path) const;

    void show(std::string_view name, bool shown) const;
    void enable(std::string_view name, bool enabled) const;

    // Carries the named twin again, as after a handed-over pick: at its first
    // frame, centred on the pointer, taking no pointer input, then drawn at
    // (x, y) until the pointer next moves. Nothing happens while another twin
    // is carried. The level's clips call it when a run goes on with the same
    // tool (the spray bottle after a spray, the can after a plant).
    void carryAgain(std::string_view twinName, double x, double y);

    // --- Scene state, read and written by the level's clips (and tests).
    int levelTime = 0;       // whole seconds left
    int tempTime = 0;        // frames counted in the current clock second
    int gameScore = 0;
    int bonusScore = 0;
    std::string nextAction;  // id of the current request
    bool showBubble = false;
    int bubbleCnt = 0;
    bool isWaiting = true;   // the impatience clock is off
    int waitingTime = 0;
    std::shared_ptr<rt::MovieClip> currentBaby;
    std::shared_ptr<rt::DisplayObject> dragObject;
    std::shared_ptr<rt::DisplayObject> targetObject;
    std::string str;         // name of the element under the last press
    bool canPick = true;
    bool showHand = true;
    bool canShow = false;
    int orderWait = 0;
    bool isHappy = false;
    int happyCnt = 0;
    bool barFilling = false;
    int timeCounter1 = 0;
    bool babyHappy = false;
    int happyCount = 0;
    bool endGame = false;
    bool endFlag = false;
    bool levelPop = false;
    // The story's last scored act is served: from here on a time-out no
    // longer loses the level, which ends through its box with no bonus.
    bool lastActDone = false;
    bool isOnBtn = false;
    int loopCnt = 0;
    std::vector<std::string> itemArrayWatch;  // idle poses of randomWatch
    std::shared_ptr<rt::Tween> t1;
    std::shared_ptr<rt::Tween> t2;

protected:
    GardenScene(std::string_view symbolName, const GardenSettings& settings);

    // --- The story's hooks.
    // Sets the actors' first looks (after beginScreen).
    virtual void setScreen() = 0;
    // The story's part of init: hit areas off, lists filled.
    virtual void initStory() {}
    // The first request, when the start delay has run out.
    virtual void decideFirstAction() = 0;
    // The request's targets when the bubble opens.
    virtual void actHintStory() {}
    // The hint hand when a loose object was just picked up.
    virtual void actProp() {}
    // The story's own press test, after the glide test and before the
    // heroine and drop tests (a tap that needs nothing carried).
    virtual void pressBeforeDrop() {}
    // The story's use of a pointer move, after the hover step on Next.
    virtual void moveStory(rt::Event& event) { (void)event; }
    // The heroine herself is carried (levels with more than one placement).
    virtual void checkBabyAct() {}
    // The drop test of the carried twin.
    virtual void onBabyClick() {}
    // The pick dispatch on the pressed element's name, nothing being carried.
    virtual void pickDispatch(const std::string& name) { (void)name; }
    // The hint hand after a returnable twin glided back.
    virtual void glideBackHand(const std::string& twinName) { (void)twinName; }
    // One look-up of the happy table; the story ends the pause with
    // endHappyPause() or levelEndRow() when a row matches.
    virtual void happyTable() {}
    // The story's own delay counters, run every unpaused frame.
    virtual void ownDelays() {}

    // A delay of the story counted in the shared loopCnt: it starts from 0
    // whatever a clip left there, and it ends once the count reaches its
    // length, so no left-over count can make it miss its end.
    void startDelay(bool& running);
    // One frame of a running delay; true (and the delay stopped, the count
    // back at 0) on its last frame.
    bool delayEnds(bool& running, int frames);

    // --- Shared steps for the stories.
    // The clock at its full time, the book page and (levels 4 and 5) the ambience.
    void beginScreen();
    // Sets a request: the bubble placed, the id, the bubble and impatience armed.
    void setRequest(const std::string& id, const BubblePlace& place);
    // Puts the bubble at its place for the requests to come.
    void placeBubble(const BubblePlace& place);
    // Sets a request and leaves the bubble where it stands.
    void setRequestInPlace(const std::string& id);
    // Serves the open request: hint hand blank, the drop zone (if any) off,
    // twin put away, impatience off, bubble closed, points and the bar.
    void serveRequest(std::string_view dropZone);
    [[nodiscard]] bool bubbleCanAct() const;
    // The heroine at `placement` asks for `request`, whatever the bubble shows.
    [[nodiscard]] bool asks(std::string_view placement, std::string_view request) const;
    // ... and the bubble is open on it: the request can be served.
    [[nodiscard]] bool requestOpen(std::string_view placement, std::string_view request) const {
        return asks(placement, request) && bubbleCanAct();
    }
    // The bubble back on its closed frame.
    void closeBubble();
    // Names a request on the trace.
    static void traceRequest(const std::string& id);
    [[nodiscard]] bool carrying(std::string_view twinName) const;
    // Whether the last press lies inside the bounding box of the child at
    // `path` ("baby.babyHit": a child of a child).
    [[nodiscard]] bool pressedOver(std::string_view path) const;
    // A twin handed over by a hit area or an actor: it follows the pointer.
    void attachTwin(std::string_view twinName);
    void attachDragObject();
    void removeDragObject();
    void hand1Position(std::string_view label);
    // A happy pause: the heroine to a laugh or clap label with its sound.
    void startHappy(std::string_view label, std::string_view key);
    // Ends the pause through an ordinary row of the happy table.
    void endHappyPause();
    // The end row of the happy table: the level-end box.
    void levelEndRow();
    void updateScoreBar();
    void randomWatch();
    void hideMouse();
    void showMouse();


private:
    void attachHand();
    void getGameTime(int seconds);
    // The clock; true when its time-out ended the level.
    bool runClock();
    void countDown1();
    void BabyReaction();
    void wrongDropStep();
    void setTweenValue();
    void onMotionFinish();
    void stopPirrinLoopSounds();
    void showLevelUp();
    void calculateStar();
    void gameOver(int n);
    void pressNext();
    void pressPause();
    void setText(std::string_view name, const std::string& text) const;
    [[nodiscard]] bool neverSentBack(const std::string& twinName) const;
    [[nodiscard]] bool steps(std::string_view name) const;
    // One step of the second pose's ladder; false for a label not on it.
    bool secondPoseStep(rt::MovieClip& baby, std::string_view label);
    [[nodiscard]] bool keepsClockOff(const std::string& request) const;

    const GardenSettings& settings_;
    double pressX_ = 0;
    double pressY_ = 0;
    bool left_ = false;  // the document took the level down
};

}  // namespace fennimar
