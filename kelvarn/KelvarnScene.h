#pragma once

#include "frame/kelvarn/Step_Kelvarn.h"
#include "kelvarn/KelvarnSettings.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class DisplayObject;
class Tween;
}  // namespace rt

namespace fennimar {

// The machinery every gardening level scene shares: the level clock, the
// hand cursor, the pause, Next and portal buttons, the level-end box with
// its grade and score slots, and the effect facade. A level derives from it
// with its own settings and tells its story in onDown and onEnter.
class KelvarnScene : public Step_Kelvarn {
public:
    ~KelvarnScene() override;

    // The earned reward: only once the level-end box is up, Next shows
    // "unlocked" and the level ends as won.
    void unlockLevel() override;

    // Plays or stops the sound behind `key` (a key of this level's list);
    // silent from the moment the clock shows 00:00 and, where the level says
    // so, once it is won (but for "click"). Unknown keys do nothing.
    void playEffects(std::string_view key);
    // Writes `txtTime` as MM:SS.
    void getGameTime(int seconds);

    [[nodiscard]] const KelvarnLevelSettings& settings() const { return settings_; }
    [[nodiscard]] bool levelUpShown() const { return levelUpShown_; }
    // Whether a return glide is under way.
    [[nodiscard]] bool glidePlaying() const;
    // Whether this scene has ended its level (won or lost); nothing of it
    // runs after that.
    [[nodiscard]] bool levelEnded() const { return levelEnded_; }

    int levelTime = 0;
    int tempTime = 0;
    int gameScore = 0;
    bool endGame = false;
    bool showHand = true;
    bool canDrag = true;
    bool isHappy = false;
    int happyCnt = 0;
    std::shared_ptr<rt::MovieClip> dragObject;
    std::shared_ptr<rt::MovieClip> targetObject;
    std::string str;
    // The return glide on x and on y (levels with carrying).
    std::shared_ptr<rt::Tween> t1;
    std::shared_ptr<rt::Tween> t2;

protected:
    KelvarnScene(std::string_view symbolName, const KelvarnLevelSettings& settings);

    // The hand cursor to the pointer (while showHand), taking no presses.
    void attachHand();
    void hideMouse();
    void showMouse();
    // While a twin is carried the sound panel takes presses and the hand
    // hides; otherwise the panel takes none.
    void carryingState();
    // One tick of the level clock. `canLose`: whether running out now loses
    // the level; `dropsTwin`: whether a carried twin is put down first.
    // Returns true when the level was lost (the scene is then gone).
    bool clockTick(bool canLose, bool dropsTwin);
    // The buttons every level has, by the pressed name. Returns true when the
    // press ended the level.
    bool pressButtons(const std::string& name);
    // Whether the pause button may pause now.
    [[nodiscard]] virtual bool pauseAllowed() const;
    // The picked object's twin follows the pointer, centred on it, taking no
    // presses itself nor through its children; it becomes dragObject.
    void attachToPointer(const std::shared_ptr<rt::MovieClip>& twin);
    // Parks a carried twin off the stage and lets go of it.
    void parkDragObject();
    // Parks a carried twin and, where the level says so and it has not
    // ended, brings the hand cursor back.
    void removeDragObject();
    // Builds the idle return-glide tweens (0.4 s, regular ease-out); the end
    // of t1 calls onMotionFinish.
    void makeGlide();
    // Sends the carried twin from the pointer back to (x, y) with "drop",
    // then lets the level charge the miss (missedDrop).
    void setTweenValue(double x, double y);
    // What a missed drop costs besides the glide; nothing by default.
    virtual void missedDrop() {}
    // The end of a return glide.
    virtual void onMotionFinish() {}
    // The level-end box: bonus, texts, slots, grade, effects stopped, the
    // box played in, isLevelUp set. It opens once: a second call does nothing.
    void showLevelUp();
    void calculateStar();
    // 0 lost, 1 won: ends the level through the document.
    void gameOver(int n);

    void setText(std::string_view name, const std::string& text);
    [[nodiscard]] std::shared_ptr<rt::MovieClip> clip(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<rt::DisplayObject> object(std::string_view name) const;
    static void stopAllEffects();

private:
    KelvarnLevelSettings settings_;
    bool levelUpShown_ = false;
    bool levelEnded_ = false;
};

}  // namespace fennimar
