#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace fennimar {

// What the two games' level containers have in common: the clip a document
// builds at every level start. It creates the scene of currentLevel, sets the
// level's music volume and forwards every press, pointer move and displayed
// frame on itself to the scene (and pointer out where the game's scenes take
// it), and the shell's reward unlock. removeListeners tears the level down.
//
// `Derived` is the game's container; it supplies the static
// sceneClassFor(level). `Game` names:
//   using Step = ...;        the game's level base class
//   using Document = ...;    the game's document class (currentLevel, sound())
//   kForwardsOut             whether pointer out goes to the scene
//   kOwnFrameScene           a scene class that picks its own frame at init
//                            (empty: every scene is sent to frame 1)
// The member definitions are in LevelContainerBaseImpl.h, instantiated once
// in each game's container source.
template <class Derived, class Game>
class LevelContainerBase : public rt::MovieClip {
public:
    using Step = typename Game::Step;

    ~LevelContainerBase() override;

    // Builds the scene of currentLevel (created through the class space),
    // sends it to frame 1 unless it picks its own, calls its init, sets the
    // music volume (80, or 0 while music is off) and attaches the listeners.
    void init();
    // Attaches the press, frame and move listeners (and out where
    // forwarded), each kind once.
    void addListeners();
    // Detaches every listener, stops every clip of the scene, empties it and
    // drops it. Afterwards nothing reaches the scene.
    void removeListeners();
    // Passes the reward on to the scene.
    void unlockLevel();

    // Stops node (if a clip) and, depth first, every clip below it.
    static void stopAll(rt::DisplayObject& node);

    // The scene of the level; null before init and after removeListeners.
    std::shared_ptr<Step> step;

protected:
    LevelContainerBase();

private:
    rt::ListenerId pressId_ = 0;
    rt::ListenerId frameId_ = 0;
    rt::ListenerId moveId_ = 0;
    rt::ListenerId outId_ = 0;
};

}  // namespace fennimar
