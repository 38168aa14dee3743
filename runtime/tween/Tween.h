#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace rt {

class DisplayObject;

enum class TweenProperty { X, Y, ScaleX, ScaleY, Alpha, Rotation };

// Easing functions of the normalised time u in [0, 1], giving progress.
namespace ease {
double linear(double u);
double regularOut(double u);  // quadratic: 2u - u^2
double regularIn(double u);
double regularInOut(double u);
double backOut(double u);     // overshoots slightly, then settles
}  // namespace ease

// One property of one display object moving from `begin` to `finish` over a
// duration in seconds of frame time. The game owns its tweens; a tween that is
// dropped, or whose target is gone, does nothing and tells nobody.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Easing = double (*)(double);

    Tween(const std::shared_ptr<DisplayObject>& target, TweenProperty property, Easing easing, double begin,
          double finish, double seconds);
    ~Tween();

    void start();          // from `begin`, from the start
    void stop();           // stays where it is
    void resume();
    // From where the property is now to a new end over a new duration.
    void continueTo(double finish, double seconds);
    void setBegin(double b) { begin_ = b; }
    void setFinish(double f) { finish_ = f; }
    void setDuration(double s) { seconds_ = s; }
    [[nodiscard]] double begin() const { return begin_; }
    [[nodiscard]] double finish() const { return finish_; }
    [[nodiscard]] double duration() const { return seconds_; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] double position() const { return value_; }
    [[nodiscard]] double time() const { return elapsed_; }
    void setTarget(const std::shared_ptr<DisplayObject>& target) { target_ = target; }
    [[nodiscard]] std::shared_ptr<DisplayObject> target() const { return target_.lock(); }

    // Called once when the tween reaches its end.
    std::function<void()> onFinish;

    // Moves the tween on by a frame's time (called by the runtime).
    void step(double seconds);

private:
    void apply();

    std::weak_ptr<DisplayObject> target_;
    TweenProperty property_;
    Easing easing_;
    double begin_, finish_, seconds_;
    double elapsed_ = 0;
    double value_;
    bool playing_ = false;
};

// Steps the running tweens once per displayed frame.
class TweenEngine {
public:
    void add(const std::shared_ptr<Tween>& tween);
    void step(double seconds);
    [[nodiscard]] std::size_t running() const;

private:
    std::vector<std::weak_ptr<Tween>> tweens_;
};

}  // namespace rt
