#pragma once

#include "kelvarn/KelvarnScene.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace fennimar {

// The gardening request machinery of the levels in which Pirrin asks for
// things (levels 2 and 4), on top of the shared scene machinery: the first
// request after the level's delay, requests shown in the thought bubble
// after their own delay and open while it rests on "canAct", the heroine's
// mood clock and the mood cost of a missed drop, the score bar with its fill
// window, the return glide and its end, the level-end latch and the per-tick
// and per-press order. A level tells its story through the hooks.
//
// Per tick: score text; everyTick; the pause test (whilePaused); pause
// button up; first request; loop-sound stopper; happy pause; storyTick; the
// end test (levelPop or endGame); hand cursor; carrying state; clock; bar
// window; bubble; mood step while a request is open.
// Per press: the buttons; nothing more once won or while a glide plays; with
// a twin carried the drop tests, then the glide back unless the twin is never
// sent back; with nothing carried (also after a drop) the pick-ups.
class KelvarnRequestScene : public KelvarnScene {
public:
    void init() override;
    void onEnter(rt::Event& event) override;
    void onDown(rt::Event& event) override;

    // Whether the open request may be served: the bubble rests on "canAct".
    [[nodiscard]] bool requestOpen() const;
    // One served request: +100, the bar fill window opened, the mood clock
    // counting from 0.
    void updateScoreBar();

    std::string nextAction;
    bool showBubble = false;
    int bubbleCnt = 0;
    // No request is open: the mood clock stands still.
    bool isWaiting = false;
    int waitingTime = 0;
    bool canShow = false;
    int orderWait = 0;
    bool babyHappy = false;
    bool barFilling = false;
    int timeCounter1 = 0;
    int happyCount = 0;
    // The level-end box is up (the latch of the level's end).
    bool levelPop = false;

protected:
    KelvarnRequestScene(std::string_view symbolName, const KelvarnLevelSettings& settings);

    // --- The story's hooks.
    // The first request, once the start delay has run.
    virtual void decideFirstAction() = 0;
    // The story's pick-ups on the pressed name, nothing being carried.
    virtual void pickUps() {}
    // The story's drop tests while a twin is carried; true when the press
    // ends there (no glide back, no pick-up).
    virtual bool dropTests() { return false; }
    // Twins a missed drop leaves on the pointer.
    [[nodiscard]] virtual bool neverSentBack() const { return false; }
    // Where a missed drop glides back to: the picked object's place.
    virtual void glideBack();
    // Shows the picked object again at the end of its glide (a holder steps
    // back instead); hides it at a pick-up (a holder steps on).
    virtual void showPicked(rt::MovieClip& picked, bool shown);
    // The happy pause has run its length.
    virtual void happyRule() {}
    // Whether the happy pause's rule runs on this tick: on exactly its length
    // unless the level says otherwise.
    [[nodiscard]] virtual bool happyDue() const;
    // Work of every tick before the pause test, and of a paused tick.
    virtual void everyTick() {}
    virtual void whilePaused() {}
    // The story's own step before the end test; true ends the tick.
    virtual bool storyTick() { return false; }
    // The cry and sob loops, stopped unless the mood placement shows
    // "crying", or "sobbing" (or a family's "Sobbing"); both while she is
    // carried (no mood placement).
    virtual void stopLoopSounds();
    // The placement of the heroine whose mood the clock and misses step.
    [[nodiscard]] virtual std::shared_ptr<rt::MovieClip> moodPlacement() const;
    // Label prefixes whose "Normal", "Tense" and "Sobbing" forms step like the
    // plain moods, and what follows such a step.
    [[nodiscard]] virtual std::span<const std::string_view> moodFamilies() const { return {}; }
    virtual void afterFamilyStep() {}

    // --- Shared steps for the stories.
    // Sets a request: its id, the bubble armed, the trace line.
    void setRequest(const std::string& id);
    // The mood clock on: counting from 0, a request open.
    void moodClockOn();
    // Picks `picked` up with `twin`: refused while carrying, once won and
    // while picking is off. Plays "click". True when taken.
    bool pickUp(const std::shared_ptr<rt::MovieClip>& picked, const std::shared_ptr<rt::MovieClip>& twin);
    // The final success's full bar.
    void fillBar();
    // The heroine's mood one step on: by the clock or for a missed drop.
    void stepMood(bool missedDropStep);
    // Whether the last press lies inside the bounding box of `obj`.
    [[nodiscard]] bool pressedOver(const rt::DisplayObject* obj) const;

    void missedDrop() override;
    void onMotionFinish() override;
    [[nodiscard]] bool pauseAllowed() const override;

    double pressX = 0;
    double pressY = 0;

private:
    void firstRequestStep();
    void bubbleStep();
    void barStep();
    void BabyReaction();
};

}  // namespace fennimar
