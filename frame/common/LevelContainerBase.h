#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace fennimar {

// The level container of both games, written once: the clip a document
// builds at every level start. It creates the scene of currentLevel, sets the
// level's music volume and forwards every press, pointer move and displayed
// frame on itself to the scene (and pointer out where the game's scenes take
// it: where `Step` has onOut), and the shell's reward unlock.
// removeListeners tears the level down.
//
// `Step` is the game's level base class, `Document` its document class,
// whose settings name the scene of each level (GameSettings::levelScenes,
// ownFrameScene). The member definitions are in LevelContainerBaseImpl.h,
// instantiated once in each game's container source.
template <class Step, class Document>
class LevelContainerBase : public rt::MovieClip {
public:
    ~LevelContainerBase() override;

    // The scene class of a level, by the game's settings.
    [[nodiscard]] static std::string sceneClassFor(int level);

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
