/*
 * Ties each on-screen switch to its own off flag in Brisvane and its own volume setter.
 */
#include "frame/brisvane/SoundSymbols_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"

namespace fennimar {

SoundSymbol_Brisvane::SoundSymbol_Brisvane()
    : SoundSwitch(
          "SoundSymbol_Brisvane", Brisvane::musicOff, kOnPercent,
          [](int p) {
              // The controller is looked up on each call, so the switch keeps no pointer to it;
              // without a controller nothing is set.
              if (auto* s = Brisvane::sound()) s->setMusicVolume(p);
          },
          "s1", "s2") {}

SoundSymbol1_Brisvane::SoundSymbol1_Brisvane()
    : SoundSwitch(
          "SoundSymbol1_Brisvane", Brisvane::soundOff, kOnPercent,
          [](int p) {
              if (auto* s = Brisvane::sound()) s->setSoundVolume(p);
          },
          "s3", "s4") {}

}  // namespace fennimar
