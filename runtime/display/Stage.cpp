/*
 * Names the root "stage" and keeps the previous frame rate when given one outside (0, 120] or NaN.
 */
#include "runtime/display/Stage.h"

namespace rt {

Stage::Stage(Runtime& runtime) : runtime_(&runtime) { setName("stage"); }

void Stage::setFrameRate(double fps) {
    if (fps > 0 && fps <= 120) frameRate_ = fps;
}

}  // namespace rt
