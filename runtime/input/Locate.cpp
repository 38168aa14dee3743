#include "runtime/input/Locate.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"

namespace rt {

bool visibleInTree(const DisplayObject& obj) {
    for (const DisplayObject* o = &obj; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

namespace {
void collect(DisplayObject& obj, std::string_view name, std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!obj.visible()) return;
    if (obj.name() == name)
        if (auto held = obj.weak_from_this().lock()) out.push_back(std::move(held));
    if (auto* c = dynamic_cast<Container*>(&obj))
        for (const auto& child : c->children()) collect(*child, name, out);
}
}  // namespace

std::vector<std::shared_ptr<DisplayObject>> findVisibleByName(DisplayObject& root, std::string_view name) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    collect(root, name, out);
    return out;
}

namespace {
// Whether a press at `p` reaches `obj`: the pick returns it, or, for an
// object that takes no press itself (a text, a shape, a part of a clip whose
// children take none), the ancestor that takes the press for it.
bool pressReaches(Runtime& runtime, const DisplayObject& obj, Point p, const Rect& bounds) {
    const auto target = runtime.pick(p.x, p.y);
    if (!target) return false;
    if (target.get() == &obj) return true;
    if (!bounds.contains(p.x, p.y)) return false;
    for (const DisplayObject* o = obj.parent(); o; o = o->parent())
        if (o == target.get()) return true;
    return false;
}
}  // namespace

std::optional<Point> tapPoint(Runtime& runtime, const DisplayObject& obj) {
    const Rect b = obj.getBounds(nullptr).intersected({0, 0, runtime.stage().stageWidth(), runtime.stage().stageHeight()});
    if (b.isEmpty()) return std::nullopt;
    const Point c = b.centre();
    if (runtime.pick(c.x, c.y).get() == &obj) return c;
    constexpr int kSteps = 12;
    // First a point where the object itself takes the press, then one where
    // the ancestor that takes presses for it does.
    for (const bool itself : {true, false}) {
        if (!itself && pressReaches(runtime, obj, c, b)) return c;
        for (int j = 0; j <= kSteps; ++j) {
            for (int i = 0; i <= kSteps; ++i) {
                const Point p{b.x + b.width * (i + 0.5) / (kSteps + 1), b.y + b.height * (j + 0.5) / (kSteps + 1)};
                if (itself ? runtime.pick(p.x, p.y).get() == &obj : pressReaches(runtime, obj, p, b)) return p;
            }
        }
    }
    return std::nullopt;
}

std::optional<TapTarget> findTapTarget(Runtime& runtime, std::string_view name) {
    for (auto& obj : findVisibleByName(runtime.stage(), name))
        if (auto p = tapPoint(runtime, *obj)) return TapTarget{obj, *p};
    return std::nullopt;
}

}  // namespace rt
