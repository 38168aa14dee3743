/*
 * Finds the object that takes a pointer press by walking the display tree from the topmost child
 * down. pickIn carries the matrix to the stage along and inverts it at each object to test the
 * point in local coordinates. Its Hit result tells the parent whether to look further down, claim
 * the point itself or pass a target up.
 */
#include "runtime/input/Picking.h"

#include "runtime/display/Container.h"
#include "runtime/display/SimpleButton.h"

namespace rt {

namespace {

// Through means content was hit but lets the point pass; Blocked means content that takes no input
// stops the search, leaving the point to an ancestor.
enum class Hit { None, Through, Blocked, Target };

struct Result {
    Hit hit = Hit::None;
    DisplayObject* target = nullptr;
};

// `toParent` maps the parent's content space to the stage.
Result pickIn(DisplayObject& obj, Point stagePoint, const Matrix& parentToStage) {
    if (!obj.visible()) return {};
    Matrix m = parentToStage * obj.localMatrix();
    Matrix inv;
    // A matrix without an inverse, such as a zero scale, leaves nothing to hit.
    if (!m.invert(inv)) return {};
    Point local = inv.apply(stagePoint);
    if (const auto& sr = obj.scrollRect()) {
        // Clipping is tested before the scroll offset is added, since the visible window starts at
        // the local origin.
        if (local.x < 0 || local.y < 0 || local.x > sr->width || local.y > sr->height) return {};
        m = m * Matrix::translation(-sr->x, -sr->y);
        local = {local.x + sr->x, local.y + sr->y};
    }

    auto* c = obj.asContainer();
    if (!c) {
        if (!obj.contentHit(local)) return {};
        if (obj.isInteractive()) {  // a button
            if (obj.mouseEnabled()) return {Hit::Target, &obj};
            return {Hit::Through, nullptr};
        }
        return {Hit::Blocked, nullptr};
    }

    bool covered = false;     // content that claims the point for this container
    bool passedOver = false;  // content of children that let the point through
    const auto& kids = c->children();
    for (std::size_t i = kids.size(); i-- > 0;) {
        Result r = pickIn(*kids[i], stagePoint, m);
        if (r.hit == Hit::None) continue;
        if (r.hit == Hit::Target) {
            if (c->mouseChildren()) return r;
            covered = true;
            break;
        }
        if (r.hit == Hit::Blocked) {
            covered = true;
            break;
        }
        passedOver = true;  // Hit::Through: look further down
    }
    if (!covered && c->contentHit(local)) covered = true;
    // With mouseChildren off, even children that let the point through count as the container's
    // own content.
    if (covered || (passedOver && !c->mouseChildren())) {
        if (c->mouseEnabled()) return {Hit::Target, c};
        return {Hit::Through, nullptr};
    }
    return passedOver ? Result{Hit::Through, nullptr} : Result{};
}

}  // namespace

std::shared_ptr<DisplayObject> pickTarget(DisplayObject& root, Point stagePoint) {
    Result r = pickIn(root, stagePoint, Matrix{});
    if (r.hit != Hit::Target || !r.target) return nullptr;
    return r.target->weak_from_this().lock();
}

}  // namespace rt
