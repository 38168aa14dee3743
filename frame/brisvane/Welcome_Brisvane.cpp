/*
 * Runs the title screen: init attaches the listeners, and a click on one of three buttons shuts
 * the screen down before the document creates the next one. The baby helpers are free functions
 * that take the screen and holder name, so they serve other screens too.
 */
#include "frame/brisvane/Welcome_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"

namespace fennimar {

namespace {
using SC = SoundController_Brisvane;

// Null if either the holder or its animBaby is absent; both helpers below then do nothing.
std::shared_ptr<rt::MovieClip> babyOf(rt::MovieClip& screen, std::string_view holder) {
    auto h = screen.findChild<rt::Container>(holder);
    return h ? h->findChild<rt::MovieClip>("animBaby") : nullptr;
}
}  // namespace

void idleBabyAgain(rt::MovieClip& screen, std::string_view holder) {
    auto baby = babyOf(screen, holder);
    if (!baby) return;
    baby->gotoAndStop(1);
    // mc is looked up after the jump to frame 1, since a timeline's children can differ from frame
    // to frame.
    if (auto mc = baby->findChild<rt::MovieClip>("mc")) mc->gotoAndPlay(2);
}

void hideBaby(rt::MovieClip& screen, std::string_view holder) {
    if (auto baby = babyOf(screen, holder)) baby->gotoAndStop("blank");
}

Welcome_Brisvane::Welcome_Brisvane()
    : ScreenClip("Welcome_Brisvane"),
      hover_({"BtnPlay", "BtnInstruction", "BtnCredit", "BtnMoreGame", "BtnAddGame"},
             [] { playEffect<Brisvane>(SC::SOUND_MOUSEOVER); }, [] { stopEffect<Brisvane>(SC::SOUND_MOUSEOVER); }) {}

std::shared_ptr<Brisvane> Welcome_Brisvane::document() { return documentOf<Brisvane>(*this); }

void Welcome_Brisvane::init() {
    listeners_.attach(*this, rt::EventType::Click, [this](rt::Event& e) { onClick(e); });
    listeners_.attach(*this, rt::EventType::Move, [this](rt::Event& e) { onMove(e); });
    listeners_.attach(*this, rt::EventType::Out, [this](rt::Event& e) { onOut(e); });
    gotoAndStop(1);
}

void Welcome_Brisvane::remove() {
    hideBaby(*this, "wel");
    // SOUND_LAUGH loops, so it would otherwise play on into the next screen.
    stopEffect<Brisvane>(SC::SOUND_LAUGH);
    listeners_.detachAll(*this);
}

void Welcome_Brisvane::LaughDone() { idleBabyAgain(*this, "wel"); }

void Welcome_Brisvane::onClick(rt::Event& event) {
    const auto name = targetName(event);
    void (Brisvane::*next)() = nullptr;
    if (name == "BtnPlay")
        next = &Brisvane::createTutorial;
    else if (name == "BtnInstruction")
        next = &Brisvane::createInstruction;
    else if (name == "BtnCredit")
        next = &Brisvane::createCreditScreen;
    if (!next) return;  // BtnMoreGame, BtnAddGame, btnClose: hover names only
    // The document is fetched while the screen is still in place, and remove runs before the
    // create call so that the old listeners are gone when the next screen is built.
    auto doc = document();
    remove();
    if (doc) ((*doc).*next)();
    playEffect<Brisvane>(SC::SOUND_SELECTION);
}

}  // namespace fennimar
