#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// Registers the tomato garden levels in place of their stand-ins: the scene
// classes (Step2_Brisvane for level 3, Step4_Brisvane for level 5) and the
// scripts of their clips. Call it after registerFrameClasses.
void registerBrisvaneLevels(rt::ClassSpace& classes);

}  // namespace fennimar
