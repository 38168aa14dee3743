#include "frame/FrameScreens.h"

#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

void registerFrameScreens(rt::ClassSpace& classes) { (void)classes; }

}  // namespace fennimar
