#include "frame/brisvane/Step_Brisvane.h"

#include "frame/brisvane/Brisvane.h"

namespace fennimar {

Step_Brisvane::Step_Brisvane(std::string_view symbolName) : rt::MovieClip(symbolName) {}

void Step_Brisvane::init() { stepCounter = 1; }
void Step_Brisvane::onDown(rt::Event& /*event*/) {}
void Step_Brisvane::onUp(rt::Event& /*event*/) {}
void Step_Brisvane::onMove(rt::Event& /*event*/) {}
void Step_Brisvane::onRoll(rt::Event& /*event*/) {}
void Step_Brisvane::onEnter(rt::Event& /*event*/) {}
void Step_Brisvane::onOut(rt::Event& /*event*/) {}
void Step_Brisvane::resetPause() {}
void Step_Brisvane::resetAllAnimation() {}
void Step_Brisvane::unlockLevel() {}

Brisvane* Step_Brisvane::document() const { return Brisvane::above(*this, 2); }

}  // namespace fennimar
