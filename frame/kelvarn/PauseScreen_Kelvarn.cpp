/*
 * Handles clicks on the pause overlay, passing them to the document directly above it.
 */
#include "frame/kelvarn/PauseScreen_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"

#include <string>

namespace fennimar {

PauseScreen_Kelvarn::PauseScreen_Kelvarn() : PauseOverlay("PauseScreen_Kelvarn", rt::EventType::Click, false) {}

void PauseScreen_Kelvarn::onTap(rt::Event& event) {
    if (!event.target) return;
    const std::string& name = event.target->name();
    auto* doc = Kelvarn::above(*this, 1);
    if (name == "dellamoor") {
        if (doc) doc->playMoreGames();
    } else if (name == "btnPlay" && Kelvarn::Paused) {
        // The local reference keeps this object alive until the handler returns, even if the tree
        // held the last one.
        auto self = shared_from_this();  // unpauseGame takes the overlay off the tree
        if (doc) doc->unpauseGame();
    }
}

}  // namespace fennimar
