/*
 * Sets up the music and effects switches by giving the shared SoundSwitch its symbol, off flag,
 * volume and button names. Each callback looks the sound controller up when it runs, and does
 * nothing if there is none.
 */
#include "frame/kelvarn/SoundSymbols_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"

namespace fennimar {

SoundSymbol_Kelvarn::SoundSymbol_Kelvarn()
    : SoundSwitch(
          "SoundSymbol_Kelvarn", Kelvarn::musicOff, kOnPercent,
          [](int p) {
              if (auto* s = Kelvarn::sound()) s->setMusicVolume(p);
          },
          "s1", "s2") {}

SoundSymbol1_Kelvarn::SoundSymbol1_Kelvarn()
    : SoundSwitch(
          "SoundSymbol1_Kelvarn", Kelvarn::soundOff, kOnPercent,
          [](int p) {
              if (auto* s = Kelvarn::sound()) s->setSoundVolume(p);
          },
          "s3", "s4") {}

}  // namespace fennimar
