/*
 * Shows the result of a finished game and takes the player on from there. init attaches the press
 * listener, starts the frame countdown, writes score and grade and sets the level back to 1; a
 * press is then handled by the name of the pressed element. Both screens read the document's
 * static scores in init, which has to happen before createWelcome zeroes them.
 */
#include "frame/kelvarn/FinalScreens_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;

void click() {
    if (auto* s = Kelvarn::sound()) s->playSound(SC::Kelvarn_SOUND_CLICK);
}

// Play Again: the Welcome screen first, then the click, then the listener off.
bool playAgain(FinalScreen& self, std::string_view name) {
    if (name != "BtnPlayAgain") return false;
    if (auto doc = documentOf<Kelvarn>(self)) doc->createWelcome();
    // createWelcome stops all effects, so a click started before it would be cut at once.
    click();
    self.remove();
    return true;
}
}  // namespace

// --- Win.

YouWin_Kelvarn::YouWin_Kelvarn() : FinalScreen("YouWin_Kelvarn") {}

int YouWin_Kelvarn::finalGrade(int starCount) {
    // Whole-number division: a starCount of 11 gives 2, 4 gives 1, and 3 gives 0, which becomes 3.
    const int grade = starCount / 4;
    return grade == 0 ? 3 : grade;
}

void YouWin_Kelvarn::init() {
    listeners_.attach(*this, rt::EventType::Press, [this](rt::Event& e) { onClick(e); });
    attachReturn();
    showSystemPointer();
    updateScore();
    Kelvarn::currentLevel = 1;
}

void YouWin_Kelvarn::remove() { listeners_.detachAll(*this); }

void YouWin_Kelvarn::onClick(rt::Event& event) { playAgain(*this, targetName(event)); }

void YouWin_Kelvarn::updateScore() {
    writeScore(Kelvarn::scoreTotal());
    updateStar();
}

void YouWin_Kelvarn::updateStar() {
    // A grade above 3 still shows frame 3: starCount 16 gives grade 4, then frame 3, so a win does
    // not reach the lose picture on frame 4.
    showGrade(gradeFrame(finalGrade(Kelvarn::starCount)));
}

// --- Lose.

YouLose_Kelvarn::YouLose_Kelvarn() : FinalScreen("YouLose_Kelvarn") {}

void YouLose_Kelvarn::init() {
    listeners_.attach(*this, rt::EventType::Press, [this](rt::Event& e) { onClick(e); });
    attachReturn();
    if (auto* s = Kelvarn::sound()) s->stopAllSoundEffects();
    showSystemPointer();
    updateScore();
    Kelvarn::currentLevel = 1;
}

void YouLose_Kelvarn::remove() { listeners_.detachAll(*this); }

void YouLose_Kelvarn::onClick(rt::Event& event) {
    const auto name = targetName(event);
    // True means the press is used up and the listener is already off.
    if (playAgain(*this, name)) return;
    auto doc = documentOf<Kelvarn>(*this);
    if (name == "BtnMoreGame") {
        if (doc) doc->playMoreGames();
        click();
    } else if (name == "BtnAddGame") {
        if (doc) doc->addMoreGames();
        click();
    } else if (name == "dellamoor") {
        if (doc) doc->playMoreGames();
    }
}

void YouLose_Kelvarn::updateScore() {
    writeScore(Kelvarn::scoreTotal());
    updateStar();
}

void YouLose_Kelvarn::updateStar() { showGrade(kLoseGradeFrame); }

}  // namespace fennimar
