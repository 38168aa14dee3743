/*
 * Registers the shell, which is started through startUp() once a shared_ptr owns it and stops on
 * frame 1, then the intro clips.
 */
#include "runtime/timeline/ClassSpace.h"
#include "shell/IntroClips.h"
#include "shell/SWCClass.h"

namespace fennimar {

void registerShellClasses(rt::ClassSpace& classes) {
    classes.registerClass("SWCClass", [] {
        auto shell = std::make_shared<SWCClass>();
        shell->startUp();
        return shell;
    });
    classes.registerScript("SWCClass", 1, [](rt::MovieClip& shell) { shell.stop(); });
    registerIntroClips(classes);
}

}  // namespace fennimar
