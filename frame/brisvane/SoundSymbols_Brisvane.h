#pragma once

#include "frame/common/SoundSwitch.h"

namespace fennimar {

// The tomato music switch `soundBn`: `s1` turns music off, `s2` on (40%).
class SoundSymbol_Brisvane final : public SoundSwitch {
public:
    static constexpr int kOnPercent = 40;
    SoundSymbol_Brisvane();
};

// The tomato effects switch `soundBnEffects`: `s3` turns effects off, `s4` on
// (100%). Its art also holds `s1` and `s2`, which do nothing here.
class SoundSymbol1_Brisvane final : public SoundSwitch {
public:
    static constexpr int kOnPercent = 100;
    SoundSymbol1_Brisvane();
};

}  // namespace fennimar
