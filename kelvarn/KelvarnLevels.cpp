/*
 * Registers the four level scene classes and the frame scripts of the clips they use. Most scripts
 * only stop a clip on a frame where it should rest. The others report back when an animation
 * reaches a given frame: they climb a fixed number of display parents to the scene, then set a
 * flag or call a method on it. The symbol names, frame numbers and parent counts must therefore
 * agree with the art, or a report is not made.
 */
#include "kelvarn/KelvarnLevels.h"

#include "kelvarn/Level2Clips.h"
#include "kelvarn/Step1_Kelvarn.h"
#include "kelvarn/Step2_Kelvarn.h"
#include "kelvarn/Step3_Kelvarn.h"
#include "kelvarn/Step4_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

#include <utility>

namespace fennimar {

namespace {
// Covers a single frame, so a clip with several resting frames needs one call for each.
void stopOn(rt::ClassSpace& classes, const std::string& symbol, int frame) {
    classes.registerScript(symbol, frame, [](rt::MovieClip& c) { c.stop(); });
}

// A clip that plays once and comes back to rest on frame 1, out of view.
void returnsToRest(rt::ClassSpace& classes, const std::string& symbol, int lastFrame) {
    // Without this stop the clip would start playing as soon as it is placed.
    stopOn(classes, symbol, 1);
    classes.registerScript(symbol, lastFrame, [](rt::MovieClip& c) {
        // The clip is left at x -100, so whoever plays it next has to put it in position again.
        c.gotoAndStop(1);
        c.setX(-100);
    });
}

// A clip that stops on `frame` and lets its children take no presses.
void stopsAndShieldsOn(rt::ClassSpace& classes, const std::string& symbol, int frame) {
    classes.registerScript(symbol, frame, [](rt::MovieClip& c) {
        c.stop();
        c.setMouseChildren(false);
    });
}

// One level is the direct parent. The result is null when there is no such ancestor or it is of
// another class, so each caller checks it and the report is then dropped.
template <class Scene>
Scene* sceneAbove(rt::MovieClip& c, int levels) {
    return dynamic_cast<Scene*>(c.ancestor(levels));
}

void registerLevel1Clips(rt::ClassSpace& classes) {
    stopOn(classes, "Quetionsani_248", 1);
    // The question clip rests on frames 1, 10 and 20. Reaching 10 sets showAns and reaching 20
    // sets isWaiting; the scene is its direct parent, hence one level.
    classes.registerScript("Quetionsani_248", 10, [](rt::MovieClip& c) {
        c.stop();
        if (auto* scene = sceneAbove<Step1_Kelvarn>(c, 1)) scene->showAns = true;
    });
    classes.registerScript("Quetionsani_248", 20, [](rt::MovieClip& c) {
        c.stop();
        if (auto* scene = sceneAbove<Step1_Kelvarn>(c, 1)) scene->isWaiting = true;
    });
    for (const char* wheel : {"answersrotation6_223", "answersrotationcopy_224", "answersrotation_155"}) {
        stopOn(classes, wheel, 1);
        // The three wheels share this ending. They sit one parent deeper than the question clip,
        // so the scene is two levels up.
        classes.registerScript(wheel, 45, [](rt::MovieClip& c) {
            c.stop();
            if (auto* scene = sceneAbove<Step1_Kelvarn>(c, 2)) scene->showStaticAnswer();
        });
    }
    stopsAndShieldsOn(classes, "Symbol14_225", 1);
    stopsAndShieldsOn(classes, "Symbol14_225", 15);
    // Only stops here: unlike frames 1 and 15, it leaves the children's mouse setting as it finds
    // it.
    stopOn(classes, "Symbol14_225", 30);
    stopsAndShieldsOn(classes, "step1object_226", 1);
    stopsAndShieldsOn(classes, "step1shadowobject_156", 1);
    for (int f = 1; f <= 3; ++f) stopsAndShieldsOn(classes, "Symbol15_265", f);
    // Does not stop, so the clip runs on towards frame 15, and it takes presses meanwhile.
    classes.registerScript("Mc_wrongClipcopy_270", 1, [](rt::MovieClip& c) {
        c.setMouseEnabled(true);
        c.setMouseChildren(true);
    });
    classes.registerScript("Mc_wrongClipcopy_270", 15, [](rt::MovieClip& c) {
        c.stop();
        // The parent is what gets put away: it moves to x -500 and back to its frame 1, while this
        // clip stays stopped on frame 15.
        if (auto* sign = dynamic_cast<rt::MovieClip*>(c.parent())) {
            sign->setX(-500);
            sign->gotoAndStop(1);
        }
    });
    // The growing pictures under the answers tell the scene when they end.
    for (const auto& [picture, last] : {std::pair{"Plantfinle_152", 25}, std::pair{"Plantwithroses_139", 27},
                                        std::pair{"babyst1_149", 30}}) {
        // The frame must be one the picture really reaches, here 25, 27 or 30; with a higher
        // number callNext would never be called.
        classes.registerScript(picture, last, [](rt::MovieClip& c) {
            c.stop();
            if (auto* scene = sceneAbove<Step1_Kelvarn>(c, 2)) scene->callNext();
        });
    }
    classes.registerScript("Symbol40_268", 1, [](rt::MovieClip& c) { c.setMouseEnabled(true); });
    // The art's own stops: the wheel, the answer picture, the question
    // picture with its heroine, and the marks of the cards and slots.
    for (int f = 1; f <= 3; ++f) stopOn(classes, "Wheel1_Kelvarn", f);
    for (int f = 1; f <= 4; ++f) stopOn(classes, "AnswerPicture1_Kelvarn", f);
    for (int f = 1; f <= 3; ++f) stopOn(classes, "QuestionPicture1_Kelvarn", f);
    for (int f = 1; f <= 2; ++f) {
        stopOn(classes, "Pirrin1_Kelvarn", f);
        stopOn(classes, "CardMark1_Kelvarn", f);
        stopOn(classes, "SlotMark1_Kelvarn", f);
    }
}

void registerLevel3Clips(rt::ClassSpace& classes) {
    returnsToRest(classes, "Starmain33_260", 27);
    returnsToRest(classes, "wronganimation_533", 26);
    // The art's own stops: every look of a thing and a place, every mood of
    // Pirrin, and the wrong sign's last frame.
    for (const char* thing : {"seed", "showel", "water", "fertilizer", "sun"}) {
        // Made a std::string because two plain character arrays cannot be joined with +. For
        // "seed" it gives Thing3_seed with three resting frames and Place3_seed with two.
        const std::string name = thing;
        for (int f = 1; f <= 3; ++f) stopOn(classes, "Thing3_" + name, f);
        for (int f = 1; f <= 2; ++f) stopOn(classes, "Place3_" + name, f);
    }
    for (int f = 1; f <= 5; ++f) stopOn(classes, "Baby3_Kelvarn", f);
    stopOn(classes, "WrongSign3_Kelvarn", 12);
}

// Level 4's clips: those in Pirrin's labels call the scene two display
// parents up (the clip, Pirrin, the scene).
void registerLevel4Clips(rt::ClassSpace& classes) {
    using SC = SoundController_Kelvarn;
    auto stopSound = [](int id) {
        if (auto* s = Kelvarn::sound()) s->stopSound(id);
    };
    // Binds a frame to a Step4_Kelvarn method. With stops false the scene is told in mid-animation
    // and the clip plays on: the brinjal is shown at frame 11, and callNext follows at 17, where
    // the clip stops.
    auto onScene = [&classes](const std::string& symbol, int frame, bool stops, void (Step4_Kelvarn::*call)()) {
        // The script copies stops and call, since it runs long after this function has returned;
        // classes is needed only while registering.
        classes.registerScript(symbol, frame, [stops, call](rt::MovieClip& c) {
            if (stops) c.stop();
            if (auto* scene = sceneAbove<Step4_Kelvarn>(c, 2)) (scene->*call)();
        });
    };
    // Makes a named child of the scene visible and returns it for further use, or null when the
    // scene or the child is not found.
    auto showOnScene = [](rt::MovieClip& c, const char* name) -> std::shared_ptr<rt::MovieClip> {
        auto* scene = sceneAbove<Step4_Kelvarn>(c, 2);
        auto piece = scene ? scene->child<rt::MovieClip>(name) : nullptr;
        if (piece) piece->setVisible(true);
        return piece;
    };
    onScene("Babyputingbrinjal01_36", 11, false, &Step4_Kelvarn::brinjalShow);
    onScene("Babyputingbrinjal01_36", 17, true, &Step4_Kelvarn::callNext);
    onScene("Babyputingtomatos_35", 11, false, &Step4_Kelvarn::tomatoShow);
    onScene("Babyputingtomatos_35", 18, true, &Step4_Kelvarn::callNext);
    onScene("Babyputingroses_37", 12, false, &Step4_Kelvarn::roseShow);
    onScene("Babyputingroses_37", 18, true, &Step4_Kelvarn::callNext);
    classes.registerScript("Babypickingcard_38", 23, [showOnScene](rt::MovieClip& c) { showOnScene(c, "basketCard"); });
    onScene("Babypickingcard_38", 30, true, &Step4_Kelvarn::callNext);
    classes.registerScript("Babyinrattle_46", 24, [showOnScene, stopSound](rt::MovieClip& c) {
        auto* scene = sceneAbove<Step4_Kelvarn>(c, 2);
        // Counts passes through frame 24. The first three return without stopping, so the clip
        // loops; the fourth stops it and goes on below.
        if (!scene || ++scene->teddyCount < 4) return;
        c.stop();
        showOnScene(c, "rattle");
        // The teddy sound's row is marked as looping, so it has to be ended explicitly.
        stopSound(SC::Kelvarn_SOUND_TEDDY);
        // Reset before the scene moves on, so the next rattle animation again takes four passes.
        scene->teddyCount = 0;
        scene->afterSpecialAct();
    });
    classes.registerScript("Babydrinkingmilk_41", 16, [stopSound](rt::MovieClip& c) {
        auto* scene = sceneAbove<Step4_Kelvarn>(c, 2);
        // Also waits for the fourth pass, but leaves milkCount at 4; the closing clip sets it back
        // to 0 on its frame 15.
        if (!scene || ++scene->milkCount < 4) return;
        c.stop();
        stopSound(SC::Kelvarn_SOUND_MILK);
        // Sends the parent to another label instead of calling the scene, so the act ends only
        // after the bottle has been put back.
        if (auto* baby = dynamic_cast<rt::MovieClip*>(c.parent())) baby->gotoAndStop("putBackMilkBottle");
    });
    classes.registerScript("Babydrinkingmilkfinish_45", 1,
                           [stopSound](rt::MovieClip&) { stopSound(SC::Kelvarn_SOUND_MILK); });
    classes.registerScript("Babydrinkingmilkfinish_45", 7, [showOnScene, stopSound](rt::MovieClip& c) {
        stopSound(SC::Kelvarn_SOUND_MILK);
        // Shows the bottle again and moves it one frame on from where it stood.
        if (auto milk = showOnScene(c, "milk")) milk->nextFrame();
    });
    classes.registerScript("Babydrinkingmilkfinish_45", 15, [stopSound](rt::MovieClip& c) {
        auto* scene = sceneAbove<Step4_Kelvarn>(c, 2);
        if (!scene) return;
        // The act is over here, so the count is cleared for the next bottle before the scene is
        // told.
        scene->milkCount = 0;
        stopSound(SC::Kelvarn_SOUND_MILK);
        scene->afterSpecialAct();
    });
    // On frame 16 the parent is sent back to its normal label, so this pose ends by itself without
    // the scene.
    classes.registerScript("Babyst4statics_6", 16, [](rt::MovieClip& c) {
        if (auto* baby = dynamic_cast<rt::MovieClip*>(c.parent())) baby->gotoAndStop("normal");
    });
    classes.registerScript("Roseflowerbucket_69", 1, [](rt::MovieClip& c) { c.setMouseChildren(true); });
    // Shields the children on frame 1 only; frames 2 and 3 just stop.
    stopsAndShieldsOn(classes, "milkbottle_66", 1);
    stopOn(classes, "milkbottle_66", 2);
    stopOn(classes, "milkbottle_66", 3);
    // The art's own stops: Pirrin's labels, the bubble closed and open, its
    // pictures, the hint hand and the bottle twin.
    for (int f = 1; f <= 13; ++f) stopOn(classes, "Baby4_Kelvarn", f);
    // Stops only on 1 and 5, so frames 2 to 4 play through as the bubble opens.
    stopOn(classes, "Bubble4_Kelvarn", 1);
    stopOn(classes, "Bubble4_Kelvarn", 5);
    for (int f = 1; f <= 6; ++f) stopOn(classes, "BubbleHint4_Kelvarn", f);
    for (int f = 1; f <= 2; ++f) stopOn(classes, "HintHand4_Kelvarn", f);
    for (int f = 1; f <= 3; ++f) stopOn(classes, "MilkTwin4_Kelvarn", f);
}
}  // namespace

void registerKelvarnLevels(rt::ClassSpace& classes) {
    // The strings must stay as they are: levelOf in StandInScene_Kelvarn.cpp compares against the
    // same names to find the level number.
    classes.registerClass<Step1_Kelvarn>("Step1_Kelvarn");
    classes.registerClass<Step2_Kelvarn>("Step2_Kelvarn");
    classes.registerClass<Step3_Kelvarn>("Step3_Kelvarn");
    classes.registerClass<Step4_Kelvarn>("Step4_Kelvarn");
    registerLevel1Clips(classes);
    registerLevel2Clips(classes);
    registerLevel3Clips(classes);
    registerLevel4Clips(classes);
}

}  // namespace fennimar
