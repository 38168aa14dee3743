#include "runtime/sdl/StagePainter.h"

#include "runtime/core/Runtime.h"
#include "runtime/sdl/StageMapping.h"

namespace rt::sdl {

const Canvas& StagePainter::paint(int width, int height) {
    if (canvas_.width() != width || canvas_.height() != height) canvas_ = Canvas(width, height);
    canvas_.clear(Rgba{255, 255, 255, 255});
    const Stage& stage = runtime_.stage();
    const StageMapping mapping{static_cast<double>(canvas_.width()), static_cast<double>(canvas_.height()),
                               stage.stageWidth(), stage.stageHeight()};
    renderer_.render(stage, canvas_,
                     mapping.stageToPixels(static_cast<double>(canvas_.width()), static_cast<double>(canvas_.height())));
    return canvas_;
}

}  // namespace rt::sdl
