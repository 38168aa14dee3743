#pragma once

#include "frame/common/SoundSwitch.h"

namespace fennimar {

// The gardening music switch `soundBn`: `s1` turns music off, `s2` on (60%).
class SoundSymbol_Kelvarn final : public SoundSwitch {
public:
    static constexpr int kOnPercent = 60;
    SoundSymbol_Kelvarn();
};

// The gardening effects switch `soundBnEffects`: `s3` off, `s4` on (80%).
class SoundSymbol1_Kelvarn final : public SoundSwitch {
public:
    static constexpr int kOnPercent = 80;
    SoundSymbol1_Kelvarn();
};

}  // namespace fennimar
