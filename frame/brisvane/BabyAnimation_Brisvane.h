#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The baby animation of the tomato Welcome and win screens (`animBaby` in
// their element `wel` or `winMc`): it idles for four passes of its idle loop,
// laughs for eleven passes of its laugh loop and starts again, counting the
// passes in the screen's counter (loopCntW, loopCntY). The screen is the
// third display ancestor of each loop; under any other ancestor a loop's step
// does nothing.
inline constexpr const char* kBabySymbol = "Mc_Youwinwinnn_1099";
inline constexpr const char* kBabyIdleSymbol = "Babystnd3_4_Welcome_1100";
inline constexpr const char* kBabyLaughSymbol = "Babystnd3_4laugh_Step4_Youwinwinwforwelcome_1101";
// The loops' counting frames and how many passes each runs.
inline constexpr int kIdleStepFrame = 25;
inline constexpr int kLaughStepFrame = 15;
inline constexpr int kIdlePasses = 3;    // laughs when the count exceeds it
inline constexpr int kLaughPasses = 10;  // idles again when the count exceeds it

void registerBabyAnimation(rt::ClassSpace& classes);

}  // namespace fennimar
