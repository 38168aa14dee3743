/*
 * Turns presses on the four menu screens into calls on the Kelvarn document or into a portal page.
 * Each init attaches one press listener to the whole screen, and the handler tells the buttons
 * apart by the name of the pressed target. A press that moves to another screen detaches that
 * listener first, then asks the document for the next screen and last plays the click sound. A
 * press that stays on the screen leaves the listener attached.
 */
#include "frame/kelvarn/MenuScreens_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;

// Uses nothing of the screen that calls it, so the handlers can call it after the document has
// already switched screens. Without a sound controller the press is silent.
void click() {
    if (auto* s = Kelvarn::sound()) s->playSound(SC::Kelvarn_SOUND_CLICK);
}

void playMoreGames(rt::DisplayObject& screen) {
    if (auto doc = documentOf<Kelvarn>(screen)) doc->playMoreGames();
}
}  // namespace

// --- Welcome.

Welcome_Kelvarn::Welcome_Kelvarn() : ScreenClip("Welcome_Kelvarn") {}

void Welcome_Kelvarn::init() {
    listeners_.attach(*this, rt::EventType::Press, [this](rt::Event& e) { onClick(e); });
}

void Welcome_Kelvarn::remove() { listeners_.detachAll(*this); }

void Welcome_Kelvarn::onClick(rt::Event& event) {
    const auto name = targetName(event);
    auto doc = documentOf<Kelvarn>(*this);
    if (name == "BtnPlay" || name == "BtnInstruction" || name == "BtnCredit") {
        // Detached before the switch, so that a further press on this screen cannot ask for a
        // second one. The document was looked up before that and may be null, in which case the
        // listener is gone but no screen opens.
        remove();
        if (doc) {
            if (name == "BtnPlay")
                doc->createTutorial();
            else if (name == "BtnInstruction")
                doc->createInstruction();
            else
                doc->createCreditScreen();
        }
        click();
    } else if (name == "BtnMoreGame") {
        if (doc) doc->playMoreGames();
        click();
    } else if (name == "BtnAddGame") {
        if (doc) doc->addMoreGames();
        click();
    } else if (name == "dellamoor") {
        if (doc) doc->playMoreGames();
    }
}

// --- Instruction.

Instruction_Kelvarn::Instruction_Kelvarn() : ScreenClip("Instruction_Kelvarn") {}

void Instruction_Kelvarn::init() {
    listeners_.attach(*this, rt::EventType::Press, [this](rt::Event& e) { handleClick(e); });
}

void Instruction_Kelvarn::removeListeners() { listeners_.detachAll(*this); }

void Instruction_Kelvarn::handleClick(rt::Event& event) {
    const auto name = targetName(event);
    if (name == "BtnBack") {
        auto doc = documentOf<Kelvarn>(*this);
        removeListeners();
        if (doc) doc->createWelcome();
        click();
    } else if (name == "btnNext") {
        // Turning a page keeps the listener, since the pages are frames of this same screen.
        nextFrame();  // stays on the last page
        click();
    } else if (name == "btnPrev") {
        prevFrame();  // stays on the first page
        click();
    } else if (name == "dellamoor") {
        playMoreGames(*this);
    }
}

// --- Credits.

CreditScreen_Kelvarn::CreditScreen_Kelvarn() : ScreenClip("CreditScreen_Kelvarn") {}

void CreditScreen_Kelvarn::init() {
    listeners_.attach(*this, rt::EventType::Press, [this](rt::Event& e) { handleClick(e); });
}

void CreditScreen_Kelvarn::removeListeners() { listeners_.detachAll(*this); }

void CreditScreen_Kelvarn::handleClick(rt::Event& event) {
    const auto name = targetName(event);
    if (name == "BtnBack") {
        auto doc = documentOf<Kelvarn>(*this);
        removeListeners();
        if (doc) doc->createWelcome();
        click();
    } else if (name == "btnQVGUrl") {
        openPortalHome("QVG");
    } else if (name == "btnDLMUrl") {
        openPortalHome("DLM");
    }
}

// --- Tutorial.

Tutorial_Kelvarn::Tutorial_Kelvarn() : ScreenClip("Tutorial_Kelvarn") {}

void Tutorial_Kelvarn::init() {
    showSystemPointer();
    listeners_.attach(*this, rt::EventType::Press, [this](rt::Event& e) { onClick(e); });
    // The frame number is the level number, so level 3 shows frame 3. currentLevel must therefore
    // be set before init runs.
    gotoAndStop(Kelvarn::currentLevel);
}

void Tutorial_Kelvarn::remove() { listeners_.detachAll(*this); }

void Tutorial_Kelvarn::onClick(rt::Event& event) {
    const auto name = targetName(event);
    if (name == "btnStart") {
        auto doc = documentOf<Kelvarn>(*this);
        remove();
        if (doc) doc->startGame();
        click();
    } else if (name == "dellamoor") {
        playMoreGames(*this);
    }
}

}  // namespace fennimar
