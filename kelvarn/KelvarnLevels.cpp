#include "kelvarn/KelvarnLevels.h"

#include "kelvarn/Level2Clips.h"
#include "kelvarn/Step1_Kelvarn.h"
#include "kelvarn/Step2_Kelvarn.h"
#include "kelvarn/Step3_Kelvarn.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

#include <utility>

namespace fennimar {

namespace {
void stopOn(rt::ClassSpace& classes, const std::string& symbol, int frame) {
    classes.registerScript(symbol, frame, [](rt::MovieClip& c) { c.stop(); });
}

// A clip that plays once and comes back to rest on frame 1, out of view.
void returnsToRest(rt::ClassSpace& classes, const std::string& symbol, int lastFrame) {
    stopOn(classes, symbol, 1);
    classes.registerScript(symbol, lastFrame, [](rt::MovieClip& c) {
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

template <class Scene>
Scene* sceneAbove(rt::MovieClip& c, int levels) {
    return dynamic_cast<Scene*>(c.ancestor(levels));
}

void registerLevel1Clips(rt::ClassSpace& classes) {
    stopOn(classes, "Quetionsani_248", 1);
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
        classes.registerScript(wheel, 45, [](rt::MovieClip& c) {
            c.stop();
            if (auto* scene = sceneAbove<Step1_Kelvarn>(c, 2)) scene->showStaticAnswer();
        });
    }
    stopsAndShieldsOn(classes, "Symbol14_225", 1);
    stopsAndShieldsOn(classes, "Symbol14_225", 15);
    stopOn(classes, "Symbol14_225", 30);
    stopsAndShieldsOn(classes, "step1object_226", 1);
    stopsAndShieldsOn(classes, "step1shadowobject_156", 1);
    for (int f = 1; f <= 3; ++f) stopsAndShieldsOn(classes, "Symbol15_265", f);
    classes.registerScript("Mc_wrongClipcopy_270", 1, [](rt::MovieClip& c) {
        c.setMouseEnabled(true);
        c.setMouseChildren(true);
    });
    classes.registerScript("Mc_wrongClipcopy_270", 15, [](rt::MovieClip& c) {
        c.stop();
        if (auto* sign = dynamic_cast<rt::MovieClip*>(c.parent())) {
            sign->setX(-500);
            sign->gotoAndStop(1);
        }
    });
    // The growing pictures under the answers tell the scene when they end.
    for (const auto& [picture, last] : {std::pair{"Plantfinle_152", 25}, std::pair{"Plantwithroses_139", 27},
                                        std::pair{"babyst1_149", 30}}) {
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
        const std::string name = thing;
        for (int f = 1; f <= 3; ++f) stopOn(classes, "Thing3_" + name, f);
        for (int f = 1; f <= 2; ++f) stopOn(classes, "Place3_" + name, f);
    }
    for (int f = 1; f <= 5; ++f) stopOn(classes, "Baby3_Kelvarn", f);
    stopOn(classes, "WrongSign3_Kelvarn", 12);
}
}  // namespace

void registerKelvarnLevels(rt::ClassSpace& classes) {
    classes.registerClass<Step1_Kelvarn>("Step1_Kelvarn");
    classes.registerClass<Step2_Kelvarn>("Step2_Kelvarn");
    classes.registerClass<Step3_Kelvarn>("Step3_Kelvarn");
    registerLevel1Clips(classes);
    registerLevel2Clips(classes);
    registerLevel3Clips(classes);
}

}  // namespace fennimar
