/*
 * Looks at exactly one ancestor, without searching further up, and tests it for host calls.
 */
#include "frame/common/GameHost.h"

#include "runtime/display/MovieClip.h"

namespace fennimar {

GameHost* hostAbove(const rt::DisplayObject& obj, int levels) {
    auto* clip = dynamic_cast<rt::MovieClip*>(obj.ancestor(levels));
    return clip ? dynamic_cast<GameHost*>(clip) : nullptr;
}

}  // namespace fennimar
