#pragma once

#include "runtime/display/Container.h"

#include <cstdint>

namespace rt {

class Runtime;

enum class ScaleMode : std::uint8_t { ExactFit, ShowAll, NoBorder, NoScale };

// The root of the display tree: the logical 800 x 480 stage.
class Stage : public Container {
public:
    explicit Stage(Runtime& runtime);

    [[nodiscard]] Runtime& runtime() const { return *runtime_; }
    [[nodiscard]] Stage* asStage() override { return this; }

    [[nodiscard]] double stageWidth() const { return width_; }
    [[nodiscard]] double stageHeight() const { return height_; }
    void setStageSize(double w, double h) { width_ = w; height_ = h; }
    [[nodiscard]] double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    [[nodiscard]] ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }

    // Keyboard focus: the object that key events go to first (they bubble to the stage).
    [[nodiscard]] std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<DisplayObject>& obj) { focus_ = obj; }
    [[nodiscard]] bool focusRectangle() const { return focusRect_; }
    void setFocusRectangle(bool on) { focusRect_ = on; }

    [[nodiscard]] Rect contentBounds() const override { return {0, 0, width_, height_}; }
    // The stage takes every press that nothing above it takes.
    [[nodiscard]] bool contentHit(Point) const override { return true; }

private:
    Runtime* runtime_;
    double width_ = 800;
    double height_ = 480;
    double frameRate_ = 25;
    ScaleMode scaleMode_ = ScaleMode::ExactFit;
    std::weak_ptr<DisplayObject> focus_;
    bool focusRect_ = true;
};

}  // namespace rt
