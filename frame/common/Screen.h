#pragma once

namespace fennimar {

// What a game's document class asks of each screen it shows (Welcome,
// Instruction, Credits, Tutorial, win and lose). The document creates a
// screen through the class space by its class name, calls init() once before
// it is shown, and remove() where the flow takes a shown screen down itself
// (Welcome and the final screens, on clearGraphics). A screen that has
// removeListeners() instead may leave remove() as it is.
class Screen {
public:
    virtual ~Screen() = default;
    // Attaches the screen's listeners (each kind once) and runs its own steps.
    virtual void init() = 0;
    // Detaches what init attached.
    virtual void remove() {}
};

}  // namespace fennimar
