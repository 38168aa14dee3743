#pragma once

#include "runtime/display/DisplayObject.h"

namespace rt {

// A button with up, over and down pictures and a hit area. It is a leaf of the
// pointer tree: a press anywhere on its hit area targets the button itself.
class SimpleButton : public DisplayObject {
public:
    enum class State : std::uint8_t { Up, Over, Down };

    SimpleButton() = default;
    SimpleButton(DisplayObjectPtr up, DisplayObjectPtr over, DisplayObjectPtr down, DisplayObjectPtr hit);

    [[nodiscard]] bool isInteractive() const override { return true; }

    [[nodiscard]] State state() const { return state_; }
    void setState(State s) { state_ = s; }
    // The picture drawn now.
    [[nodiscard]] const DisplayObjectPtr& currentPicture() const;
    [[nodiscard]] const DisplayObjectPtr& hitArea() const { return hit_ ? hit_ : up_; }

    [[nodiscard]] Rect contentBounds() const override;
    [[nodiscard]] bool contentHit(Point local) const override;

private:
    DisplayObjectPtr up_, over_, down_, hit_;
    State state_ = State::Up;
};

}  // namespace rt
