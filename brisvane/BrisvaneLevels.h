#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// Registers the tomato levels in place of their stand-ins: the scene classes
// (Step1_Brisvane for the kitchen levels, Step2_Brisvane to Step4_Brisvane for
// levels 3 to 5) and the scripts of their clips. Call it after registerFrameClasses.
void registerBrisvaneLevels(rt::ClassSpace& classes);

// Whether the kitchen scene tells the story of that level (1, 2 or 6).
[[nodiscard]] bool sceneOneStoryWritten(int level);

}  // namespace fennimar
