#pragma once

#include "frame/kelvarn/Step_Kelvarn.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace fennimar {

// The clip the gardening document builds at every level start. It creates the
// scene of currentLevel, sets the level's music volume and forwards every
// press, pointer move and displayed frame on itself to the
// scene, and the shell's reward unlock. removeListeners tears the level down.
class Container_Kelvarn : public rt::MovieClip {
public:
    Container_Kelvarn();
    ~Container_Kelvarn() override;

    // The scene class of a level: 1 to 4 give Step1_Kelvarn to Step4_Kelvarn.
    [[nodiscard]] static std::string sceneClassFor(int level);

    // Builds the scene of currentLevel (created through the class space),
    // sends it to frame 1, calls its init, sets the music
    // volume (80, or 0 while music is off) and attaches the listeners.
    void init();
    // Attaches the press, frame and move listeners, each kind once.
    void addListeners();
    // Detaches every listener, stops every clip of the scene, empties it and
    // drops it. Afterwards nothing reaches the scene.
    void removeListeners();
    // Passes the reward on to the scene.
    void unlockLevel();

    // Stops node (if a clip) and, depth first, every clip below it.
    static void stopAll(rt::DisplayObject& node);

    // The scene of the level; null before init and after removeListeners.
    std::shared_ptr<Step_Kelvarn> step;

private:
    rt::ListenerId pressId_ = 0;
    rt::ListenerId frameId_ = 0;
    rt::ListenerId moveId_ = 0;
};

}  // namespace fennimar
