#pragma once

#include "frame/common/Screen.h"
#include "frame/common/ScreenSupport.h"
#include "runtime/display/MovieClip.h"

#include <string_view>

namespace fennimar {

// A screen of the art with a class of its own: a clip of its symbol that the
// document class creates for one visit, initialises and drops again. It
// attaches its input listeners to itself, each kind once.
class ScreenClip : public rt::MovieClip, public Screen {
protected:
    explicit ScreenClip(std::string_view symbolName) : rt::MovieClip(symbolName) {}

    ScreenListeners listeners_;
};

// A win or lose screen: the total score, the grade picture and, 80 displayed
// frames after init, one attempt to hand the player back to the shell's game
// picker. The frame counter is not among the listeners remove() detaches; a
// screen that has left the document by then finds no host and does nothing.
class FinalScreen : public ScreenClip {
public:
    // The total shown, whole points.
    int scores = 0;
    // Displayed frames counted since init.
    int winCounter = 0;

    // Asks the shell (the document's display parent, when it offers the
    // host calls) to unload the game and show the picker.
    void callMainScreen();

protected:
    using ScreenClip::ScreenClip;

    // Attaches the frame counter (once).
    void attachReturn();
    // Writes the whole part of `total` into `finalScore`, when it exists.
    void writeScore(double total);
    // Shows a frame of the grade picture `mySmiley`, when it exists.
    void showGrade(int frame);

private:
    void onCallPack(rt::Event& event);
    rt::ListenerId callPackId_ = 0;
};

}  // namespace fennimar
