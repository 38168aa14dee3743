#include "app/Registry.h"

#include "brisvane/BrisvaneLevels.h"
#include "frame/FrameClasses.h"
#include "kelvarn/KelvarnLevels.h"
#include "links/LogoClips.h"
#include "runtime/timeline/ClassSpace.h"
#include "shell/SWCClass.h"

namespace fennimar::app {

// Each game layer adds its registration call here (and its target to
// app/CMakeLists.txt), e.g. registerFrameClasses(classes) for the frame.
void registerAllClasses(rt::ClassSpace& classes) {
    registerFrameClasses(classes);
    registerBrisvaneLevels(classes);
    registerKelvarnLevels(classes);
    registerLinksClasses(classes);
    registerShellClasses(classes);
}

}  // namespace fennimar::app
