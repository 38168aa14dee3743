#pragma once

#include "runtime/display/DisplayObject.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace rt {

class Runtime;

// Whether the object and all its ancestors are visible.
[[nodiscard]] bool visibleInTree(const DisplayObject& obj);

// Every visible object of that instance name below `root`, in display order
// (depth first, bottom to top).
[[nodiscard]] std::vector<std::shared_ptr<DisplayObject>> findVisibleByName(DisplayObject& root, std::string_view name);

// A stage point where a press would target exactly `obj`: the centre of its
// stage bounds if the pick there returns it, else the first point of a grid
// over the bounds that does.
[[nodiscard]] std::optional<Point> tapPoint(Runtime& runtime, const DisplayObject& obj);

// The first visible object of that name that a press can reach, and where.
struct TapTarget {
    std::shared_ptr<DisplayObject> object;
    Point point;
};
[[nodiscard]] std::optional<TapTarget> findTapTarget(Runtime& runtime, std::string_view name);

}  // namespace rt
