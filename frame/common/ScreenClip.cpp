/*
 * Counts frame events on a win or lose screen and on the 80th asks the shell to take the player
 * back; it also fills in the score text and the grade picture when the art has them.
 */
#include "frame/common/ScreenClip.h"

#include "frame/common/GameHost.h"
#include "runtime/display/TextField.h"

#include <cmath>
#include <string>

namespace fennimar {

void FinalScreen::attachReturn() {
    // The id stays set after the counter is taken off, so a repeated init starts no second
    // countdown.
    if (callPackId_ != 0) return;
    callPackId_ = addEventListener(rt::EventType::EnterFrame, [this](rt::Event& e) { onCallPack(e); });
}

void FinalScreen::onCallPack(rt::Event& /*event*/) {
    if (++winCounter < kReturnFrames) return;
    winCounter = 0;
    removeEventListener(callPackId_);
    // The only attempt; the shell may unload the whole game from here.
    callMainScreen();
}

void FinalScreen::callMainScreen() {
    if (!parent()) return;
    if (auto* host = hostAbove(*this, 2)) host->backBtn_Press();
}

void FinalScreen::writeScore(double total) {
    auto field = findChild<rt::TextField>("finalScore");
    if (!field) return;
    // trunc drops the fraction: 1234.9 shows as 1234.
    scores = static_cast<int>(std::trunc(total));
    field->setText(std::to_string(scores));
}

void FinalScreen::showGrade(int frame) { showFrameOf(*this, "mySmiley", frame); }

}  // namespace fennimar
