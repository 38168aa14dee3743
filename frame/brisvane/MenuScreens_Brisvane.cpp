/*
 * Drives the instruction, credits and tutorial screens. Each init attaches press, move and out
 * listeners, and a press is judged by the name of its target. Back returns to Welcome through the
 * document, the start button begins the level, and two credit buttons open portal pages. The
 * selection sound follows the document call, since createWelcome stops all effects and would
 * silence it.
 */
#include "frame/brisvane/MenuScreens_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"

namespace fennimar {

namespace {
using SC = SoundController_Brisvane;

HoverLatch hoverOn(std::initializer_list<std::string_view> names) {
    return HoverLatch(names, [] { playEffect<Brisvane>(SC::SOUND_MOUSEOVER); },
                      [] { stopEffect<Brisvane>(SC::SOUND_MOUSEOVER); });
}

// Only the press handler differs between the screens. The other two refer to the screen's own
// latch, which has to outlive them.
void listenForPresses(rt::DisplayObject& self, ScreenListeners& listeners, HoverLatch& hover,
                      std::function<void(rt::Event&)> onPress) {
    listeners.attach(self, rt::EventType::Press, std::move(onPress));
    listeners.attach(self, rt::EventType::Move, [&hover](rt::Event& e) { hover.onMove(e); });
    listeners.attach(self, rt::EventType::Out, [&hover](rt::Event& e) { hover.onOut(e); });
}
}  // namespace

// --- Instruction.

Instruction_Brisvane::Instruction_Brisvane() : ScreenClip("Instruction_Brisvane"), hover_(hoverOn({"BtnBack"})) {}

void Instruction_Brisvane::init() {
    listenForPresses(*this, listeners_, hover_, [this](rt::Event& e) { handleClick(e); });
}

void Instruction_Brisvane::removeListeners() { listeners_.detachAll(*this); }

void Instruction_Brisvane::handleClick(rt::Event& event) {
    if (targetName(event) != "BtnBack") return;
    auto doc = documentOf<Brisvane>(*this);
    // Listeners go before the switch, so no further press is handled here while createWelcome
    // replaces the screen.
    removeListeners();
    if (doc) doc->createWelcome();
    playEffect<Brisvane>(SC::SOUND_SELECTION);
}

// --- Credits.

CreditScreen_Brisvane::CreditScreen_Brisvane() : ScreenClip("CreditScreen_Brisvane"), hover_(hoverOn({"BtnBack"})) {}

void CreditScreen_Brisvane::init() {
    listenForPresses(*this, listeners_, hover_, [this](rt::Event& e) { handleClick(e); });
}

void CreditScreen_Brisvane::removeListeners() { listeners_.detachAll(*this); }

void CreditScreen_Brisvane::handleClick(rt::Event& event) {
    const auto name = targetName(event);
    if (name == "BtnBack") {
        auto doc = documentOf<Brisvane>(*this);
        removeListeners();
        if (doc) doc->createWelcome();
        playEffect<Brisvane>(SC::SOUND_SELECTION);
    } else if (name == "btnQVGUrl") {
        // The two portal buttons leave the screen and its listeners as they are, so the player can
        // still press Back afterwards.
        openPortalHome("QVG");
    } else if (name == "btnDLMUrl") {
        openPortalHome("DLM");
    }
}

// --- Tutorial.

Tutorial_Brisvane::Tutorial_Brisvane() : ScreenClip("Tutorial_Brisvane"), hover_(hoverOn({"btnStart"})) {}

void Tutorial_Brisvane::init() {
    showSystemPointer();
    listenForPresses(*this, listeners_, hover_, [this](rt::Event& e) { onClick(e); });
    // The frame number is the level number, so level 4 shows frame 4. currentLevel must therefore
    // be set before init, as endLevel does.
    gotoAndStop(Brisvane::currentLevel);
}

// Only detaches the listeners; taking the screen off the display is left to the document's
// clearGraphics and playTransition.
void Tutorial_Brisvane::remove() { listeners_.detachAll(*this); }

void Tutorial_Brisvane::onClick(rt::Event& event) {
    // The portal logo `circleLogo` handles its own clicks.
    if (targetName(event) != "btnStart") return;
    auto doc = documentOf<Brisvane>(*this);
    if (doc) doc->startGame();
    playEffect<Brisvane>(SC::SOUND_SELECTION);
    remove();
}

}  // namespace fennimar
