/*
 * Gives the gardening scenes their way up to the document, which document() looks for anew on each
 * call.
 */
#include "frame/kelvarn/Step_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"

namespace fennimar {

Step_Kelvarn::Step_Kelvarn(std::string_view symbolName) : LevelScene(symbolName) {}

Kelvarn* Step_Kelvarn::document() const { return Kelvarn::above(*this, 2); }

}  // namespace fennimar
