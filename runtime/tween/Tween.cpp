/*
 * Moves one numeric property of a display object along an easing curve. start() and resume()
 * enlist the tween with the current runtime's engine, whose step() passes on the frame time and
 * then drops tweens that have ended or died. The engine holds tweens weakly, and tweens hold their
 * targets weakly, so neither keeps the other alive. A tween must be owned by a shared_ptr, or
 * weak_from_this() gives nothing and it is never enlisted.
 */
#include "runtime/tween/Tween.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/DisplayObject.h"

#include <algorithm>

namespace rt {

namespace ease {
double linear(double u) { return u; }
double regularOut(double u) { return u * (2 - u); }
double regularIn(double u) { return u * u; }
double regularInOut(double u) { return u < 0.5 ? 2 * u * u : -1 + (4 - 2 * u) * u; }
// At u = 0.5, v is -0.5 and the result about 1.088, already past the end; at u = 1, v is 0 and the
// result is 1.
double backOut(double u) {
    constexpr double s = 1.70158;
    const double v = u - 1;
    return v * v * ((s + 1) * v + s) + 1;
}
}  // namespace ease

namespace {
double read(const DisplayObject& o, TweenProperty p) {
    switch (p) {
        case TweenProperty::X: return o.x();
        case TweenProperty::Y: return o.y();
        case TweenProperty::ScaleX: return o.scaleX();
        case TweenProperty::ScaleY: return o.scaleY();
        case TweenProperty::Alpha: return o.alpha();
        case TweenProperty::Rotation: return o.rotation();
    }
    return 0;
}

void write(DisplayObject& o, TweenProperty p, double v) {
    switch (p) {
        case TweenProperty::X: o.setX(v); break;
        case TweenProperty::Y: o.setY(v); break;
        case TweenProperty::ScaleX: o.setScaleX(v); break;
        case TweenProperty::ScaleY: o.setScaleY(v); break;
        case TweenProperty::Alpha: o.setAlpha(v); break;
        case TweenProperty::Rotation: o.setRotation(v); break;
    }
}
}  // namespace

Tween::Tween(const std::shared_ptr<DisplayObject>& target, TweenProperty property, Easing easing, double begin,
             double finish, double seconds)
    : target_(target), property_(property), easing_(easing ? easing : ease::linear), begin_(begin), finish_(finish),
      seconds_(seconds), value_(begin) {}

Tween::~Tween() = default;

void Tween::start() {
    elapsed_ = 0;
    playing_ = true;
    apply();
    if (auto* rt = Runtime::current()) if (auto self = weak_from_this().lock()) rt->tweens().add(self);
}

void Tween::stop() { playing_ = false; }

// Keeps elapsed_, so the motion goes on from where stop() left it.
void Tween::resume() {
    if (playing_) return;
    playing_ = true;
    if (auto* rt = Runtime::current()) if (auto self = weak_from_this().lock()) rt->tweens().add(self);
}

void Tween::continueTo(double finish, double seconds) {
    begin_ = value_;
    // The live value wins over value_, as other code may have moved the object since the last
    // step.
    if (auto t = target_.lock()) begin_ = read(*t, property_);
    finish_ = finish;
    seconds_ = seconds;
    start();
}

void Tween::apply() {
    // A duration of zero counts as complete, which avoids dividing by zero: start() then writes
    // the end value at once, and onFinish follows on the next step.
    const double u = seconds_ > 0 ? std::clamp(elapsed_ / seconds_, 0.0, 1.0) : 1.0;
    value_ = begin_ + (finish_ - begin_) * easing_(u);
    if (auto t = target_.lock()) write(*t, property_, value_);
}

void Tween::step(double seconds) {
    if (!playing_) return;
    if (target_.expired()) {  // nothing to move, nobody to tell
        playing_ = false;
        return;
    }
    elapsed_ = std::min(elapsed_ + seconds, seconds_);
    apply();
    if (elapsed_ >= seconds_ - 1e-9) {
        // Cleared before the callback, so that onFinish may start this tween again and have it
        // stay playing.
        playing_ = false;
        if (onFinish) {
            auto keep = weak_from_this().lock();
            // Calls a copy, since the callback may replace onFinish while it runs.
            auto finish = onFinish;
            finish();
        }
    }
}

void TweenEngine::add(const std::shared_ptr<Tween>& tween) {
    // A second entry would step the tween twice per frame.
    for (const auto& w : tweens_)
        if (w.lock() == tween) return;
    tweens_.push_back(tween);
}

void TweenEngine::step(double seconds) {
    // Tweens started during this step wait for the next one.
    const std::size_t count = tweens_.size();
    // Goes by index because a callback may add a tween and make the vector reallocate.
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        if (auto t = tweens_[i].lock()) t->step(seconds);
    }
    std::erase_if(tweens_, [](const std::weak_ptr<Tween>& w) {
        auto t = w.lock();
        return !t || !t->isPlaying();
    });
}

std::size_t TweenEngine::running() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& w) {
        auto t = w.lock();
        return t && t->isPlaying();
    }));
}

}  // namespace rt
