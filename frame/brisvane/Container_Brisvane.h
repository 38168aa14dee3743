#pragma once

#include "frame/brisvane/Step_Brisvane.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace fennimar {

// The clip the tomato document builds at every level start. It creates the
// scene of currentLevel, sets the level's music volume and forwards every
// press, pointer move, pointer out and displayed frame on itself to the
// scene, and the shell's reward unlock. removeListeners tears the level down.
class Container_Brisvane : public rt::MovieClip {
public:
    Container_Brisvane();
    ~Container_Brisvane() override;

    // The scene class of a level: 1, 2 and 6 Step1_Brisvane, 3 Step2_Brisvane,
    // 4 Step3_Brisvane, 5 Step4_Brisvane.
    [[nodiscard]] static std::string sceneClassFor(int level);

    // Builds the scene of currentLevel (created through the class space),
    // sends all but Step1_Brisvane to frame 1, calls its init, sets the music
    // volume (80, or 0 while music is off) and attaches the listeners.
    void init();
    // Attaches the press, frame, move and out listeners, each kind once.
    void addListeners();
    // Detaches every listener, stops every clip of the scene, empties it and
    // drops it. Afterwards nothing reaches the scene.
    void removeListeners();
    // Passes the reward on to the scene.
    void unlockLevel();
    void resetPause();

    // Stops node (if a clip) and, depth first, every clip below it.
    static void stopAll(rt::DisplayObject& node);

    // The scene of the level; null before init and after removeListeners.
    std::shared_ptr<Step_Brisvane> step;

private:
    rt::ListenerId pressId_ = 0;
    rt::ListenerId frameId_ = 0;
    rt::ListenerId moveId_ = 0;
    rt::ListenerId outId_ = 0;
};

}  // namespace fennimar
