#pragma once

#include <string>

namespace fennimar {

// What the shell asks of a loaded mini-game's document class.
class GameDocument {
public:
    virtual ~GameDocument() = default;

    // The portal code of the build ("GP", "APPS", "AZS").
    virtual void setPortal(const std::string& code) = 0;
    // Starts the game; needs the document on the stage.
    virtual void Main() = 0;
    virtual void pauseGame() = 0;
    virtual void unpauseGame() = 0;
    // A reward was earned: the running level unlocks its end.
    virtual void unlockLevel() = 0;
    // Before the game is removed: stops sounds and drops what is shown.
    virtual void clearGraphics() = 0;
    // Puts the game-wide state back to its start values.
    virtual void resetAll() = 0;
    // "menu", "play" or "pause".
    [[nodiscard]] virtual const std::string& gameState() const = 0;
};

}  // namespace fennimar
