#pragma once

#include "runtime/display/DisplayObject.h"

#include <memory>

namespace rt {

// The object that takes a pointer event at a stage point: the topmost visible
// object under it that takes pointer input. An object with mouseEnabled off
// lets the point through to what lies below; a container with mouseChildren
// off is the target itself when any of its content is under the point; shapes,
// text and bitmaps resolve to their nearest interactive ancestor.
[[nodiscard]] std::shared_ptr<DisplayObject> pickTarget(DisplayObject& root, Point stagePoint);

}  // namespace rt
