/*
 * Turns a press on btnPlay into the end of the pause, acting on the document one display parent
 * above the overlay.
 */
#include "frame/brisvane/PauseScreen_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"

namespace fennimar {

PauseScreen_Brisvane::PauseScreen_Brisvane() : PauseOverlay("PauseScreen_Brisvane", rt::EventType::Press, true) {}

void PauseScreen_Brisvane::onTap(rt::Event& event) {
    // Paused doubles as a latch: it is cleared last, and a press that finds it false is ignored.
    if (!event.target || event.target->name() != "btnPlay" || !Brisvane::Paused) return;
    auto self = shared_from_this();  // unpauseGame takes the overlay off the tree
    remove();
    if (auto* doc = Brisvane::above(*this, 1)) doc->unpauseGame();
    if (auto* s = Brisvane::sound()) s->playSound(SoundController_Brisvane::SOUND_CLICK);
    Brisvane::Paused = false;
}

}  // namespace fennimar
