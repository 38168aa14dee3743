/*
 * Runs the two screens that end a game, win and lose. Their init attaches listeners, shows the
 * total score and a grade picture, silences effects and sets currentLevel back to 1. A press goes
 * by its target's name to finalControls, where Play Again detaches the screen's listeners and asks
 * the document for the Welcome screen. The totals live in Brisvane and must still be intact when
 * init runs, since createWelcome clears them.
 */
#include "frame/brisvane/FinalScreens_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/brisvane/Welcome_Brisvane.h"

#include <cmath>

namespace fennimar {

namespace {
using SC = SoundController_Brisvane;

void stopAllEffects() {
    if (auto* s = Brisvane::sound()) s->stopAllSoundEffects();
}

HoverLatch finalHover() {
    return HoverLatch({"BtnPlayAgain", "BtnMoreGame", "BtnAddGame"},
                      [] { playEffect<Brisvane>(SC::SOUND_MOUSEOVER); },
                      [] { stopEffect<Brisvane>(SC::SOUND_MOUSEOVER); });
}

// The hover handlers hold the latch by reference, so it must live as long as they do; callers pass
// a member of the listening screen.
void listen(FinalScreen& self, ScreenListeners& listeners, HoverLatch& hover, std::function<void(rt::Event&)> onPress) {
    listeners.attach(self, rt::EventType::Press, std::move(onPress));
    listeners.attach(self, rt::EventType::Out, [&hover](rt::Event& e) { hover.onOut(e); });
    listeners.attach(self, rt::EventType::Move, [&hover](rt::Event& e) { hover.onMove(e); });
}

// Play Again and the more-games button, the same on both tomato final screens.
void finalControls(FinalScreen& self, std::string_view name) {
    if (name == "BtnPlayAgain") {
        // The document is fetched first, while the screen is still in place, because createWelcome
        // takes the screen down.
        auto doc = documentOf<Brisvane>(self);
        self.remove();
        if (doc) doc->createWelcome();
        // Played last, because createWelcome stops all effects and would cut the click.
        playEffect<Brisvane>(SC::SOUND_CLICK);
    } else if (name == "BtnMoreGame") {
        playEffect<Brisvane>(SC::SOUND_CLICK);
    }
}
}  // namespace

// --- Win.

YouWin_Brisvane::YouWin_Brisvane() : FinalScreen("YouWin_Brisvane"), hover_(finalHover()) {}

int YouWin_Brisvane::finalGrade(int starCount) {
    return static_cast<int>(std::ceil(static_cast<double>(starCount) / 6.0));
}

void YouWin_Brisvane::init() {
    listen(*this, listeners_, hover_, [this](rt::Event& e) { onClick(e); });
    attachReturn();
    gotoAndStop(1);
    showSystemPointer();
    updateScore();
    stopAllEffects();
    // createWelcome does not touch the level, so this is what makes Play Again begin at level 1.
    Brisvane::currentLevel = 1;
}

void YouWin_Brisvane::remove() {
    hideBaby(*this, "winMc");
    gotoAndStop(2);
    stopEffect<Brisvane>(SC::SOUND_LAUGH);
    listeners_.detachAll(*this);
}

// laughStep calls this once the laugh loop's count exceeds kLaughPasses, that is on the eleventh
// pass.
void YouWin_Brisvane::LaughDone() { idleBabyAgain(*this, "winMc"); }

void YouWin_Brisvane::onClick(rt::Event& event) { finalControls(*this, targetName(event)); }

void YouWin_Brisvane::updateScore() {
    writeScore(Brisvane::scoreTotal());
    updateStar();
}

void YouWin_Brisvane::updateStar() {
    showGrade(gradeFrame(finalGrade(Brisvane::starCount)));
}

// --- Lose.

YouLose_Brisvane::YouLose_Brisvane() : FinalScreen("YouLose_Brisvane"), hover_(finalHover()) {}

void YouLose_Brisvane::init() {
    listen(*this, listeners_, hover_, [this](rt::Event& e) { onClick(e); });
    attachReturn();
    showSystemPointer();
    updateScore();
    Brisvane::currentLevel = 1;
    stopAllEffects();
    gotoAndStop(1);
}

void YouLose_Brisvane::remove() {
    gotoAndStop(2);
    listeners_.detachAll(*this);
}

void YouLose_Brisvane::onClick(rt::Event& event) { finalControls(*this, targetName(event)); }

void YouLose_Brisvane::updateScore() {
    writeScore(Brisvane::scoreTotal());
    updateStar();
}

// The star count plays no part in a loss; the picture is fixed.
void YouLose_Brisvane::updateStar() { showGrade(kLoseGradeFrame); }

}  // namespace fennimar
