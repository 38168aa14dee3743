/*
 * Gives level scenes empty default handlers and finds their document by counting display parents
 * up from the scene.
 */
#include "frame/brisvane/Step_Brisvane.h"

#include "frame/brisvane/Brisvane.h"

namespace fennimar {

Step_Brisvane::Step_Brisvane(std::string_view symbolName) : LevelScene(symbolName) {}

void Step_Brisvane::onOut(rt::Event& /*event*/) {}
void Step_Brisvane::resetPause() {}
void Step_Brisvane::resetAllAnimation() {}

Brisvane* Step_Brisvane::document() const { return Brisvane::above(*this, 2); }

}  // namespace fennimar
