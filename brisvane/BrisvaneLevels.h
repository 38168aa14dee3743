#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// Registers the tomato levels: the scene classes (Step1_Brisvane for the
// kitchen levels 1, 2 and 6, Step2_Brisvane to Step4_Brisvane for levels 3
// to 5) and the scripts of their clips.
void registerBrisvaneLevels(rt::ClassSpace& classes);

}  // namespace fennimar
