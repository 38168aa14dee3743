#include "frame/kelvarn/Step_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"

namespace fennimar {

Step_Kelvarn::Step_Kelvarn(std::string_view symbolName) : rt::MovieClip(symbolName) {}

void Step_Kelvarn::init() { stepCounter = 1; }
void Step_Kelvarn::onDown(rt::Event& /*event*/) {}
void Step_Kelvarn::onUp(rt::Event& /*event*/) {}
void Step_Kelvarn::onMove(rt::Event& /*event*/) {}
void Step_Kelvarn::onRoll(rt::Event& /*event*/) {}
void Step_Kelvarn::onEnter(rt::Event& /*event*/) {}
void Step_Kelvarn::unlockLevel() {}

Kelvarn* Step_Kelvarn::document() const { return Kelvarn::above(*this, 2); }

}  // namespace fennimar
