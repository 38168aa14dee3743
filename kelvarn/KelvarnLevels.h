#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// Registers the gardening level scenes under their class names
// (Step1_Kelvarn to Step4_Kelvarn) and the frame scripts of the clips of
// their art.
void registerKelvarnLevels(rt::ClassSpace& classes);

}  // namespace fennimar
