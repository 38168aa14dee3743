#include "kelvarn/Level2Clips.h"

#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "kelvarn/Step2_Kelvarn.h"
#include "runtime/display/Ancestry.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

#include <functional>
#include <string>

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;
using Script = std::function<void(rt::MovieClip&, Step2_Kelvarn&)>;

// The level scene `levels` display parents up, or null anywhere else (a
// strict-mode diagnostic when the art put the clip under something else).
Step2_Kelvarn* sceneAbove(rt::MovieClip& c, int levels) { return rt::ancestorAs<Step2_Kelvarn>(c, levels); }

void stopSound(int id) {
    if (auto* s = Kelvarn::sound()) s->stopSound(id);
}

// A frame script that acts on the scene `levels` parents up; "stop" first
// when asked for.
void on(rt::ClassSpace& classes, const std::string& symbol, int frame, int levels, bool stops, Script script) {
    classes.registerScript(symbol, frame, [levels, stops, script = std::move(script)](rt::MovieClip& c) {
        if (stops) c.stop();
        if (auto* scene = sceneAbove(c, levels)) script(c, *scene);
    });
}

void stopOn(rt::ClassSpace& classes, const std::string& symbol, int frame) {
    classes.registerScript(symbol, frame, [](rt::MovieClip& c) { c.stop(); });
}

// The scene's named clip, one frame on.
void stepOn(Step2_Kelvarn& scene, const char* name) {
    if (auto c = scene.child<rt::MovieClip>(name)) c->nextFrame();
}
void sendTo(Step2_Kelvarn& scene, const char* name, int frame) {
    if (auto c = scene.child<rt::MovieClip>(name)) c->gotoAndStop(frame);
}

// A counting clip: at `frame` of every pass the counter goes up; at each of
// the targets the clip stops, stops its sound and makes its call.
struct Count {
    int target;
    void (Step2_Kelvarn::*call)();
};
void counts(rt::ClassSpace& classes, const std::string& symbol, int frame, int Step2_Kelvarn::*counter, int sound,
            std::initializer_list<Count> targets) {
    std::vector<Count> list(targets);
    classes.registerScript(symbol, frame, [counter, sound, list](rt::MovieClip& c) {
        auto* scene = sceneAbove(c, 2);
        if (!scene) return;
        const int n = ++(scene->*counter);
        for (const Count& t : list) {
            if (n != t.target) continue;
            c.stop();
            if (sound >= 0) stopSound(sound);
            (scene->*t.call)();
            return;
        }
    });
}

// The holder (the heroine's placement) to a label.
void holderTo(rt::ClassSpace& classes, const std::string& symbol, int frame, const char* label, bool stops) {
    classes.registerScript(symbol, frame, [label, stops](rt::MovieClip& c) {
        if (stops) c.stop();
        if (auto* holder = dynamic_cast<rt::MovieClip*>(c.parent())) holder->gotoAndStop(label);
    });
}
}  // namespace

void registerLevel2Clips(rt::ClassSpace& classes) {
    // The thought bubble: closed on frame 1, open and calling on frame 5. A
    // level whose scene has no actProp may use it too: the call then finds
    // nothing to do.
    stopOn(classes, "Hintani_477", 1);
    classes.registerScript("Hintani_477", 5, [](rt::MovieClip& c) {
        c.stop();
        if (auto* scene = dynamic_cast<Step2_Kelvarn*>(c.ancestor(1))) scene->actProp();
    });

    // At placement 1: digging (twice), the earthworm, the rattle, the seed,
    // the second digging, pressing the soil, watering and the fertiliser.
    on(classes, "B_Body_diging_365", 15, 2, false, [](rt::MovieClip&, Step2_Kelvarn& s) { stepOn(s, "plant"); });
    counts(classes, "B_Body_diging_365", 30, &Step2_Kelvarn::digCount, SC::Kelvarn_SOUND_SAND,
           {{2, &Step2_Kelvarn::halfDiggingDone}, {4, &Step2_Kelvarn::diggingDone}});
    on(classes, "earthwormrunning_335", 61, 2, true, [](rt::MovieClip&, Step2_Kelvarn& s) { s.startAgain(); });
    counts(classes, "B_Bodyhappy_381", 13, &Step2_Kelvarn::rattleCount, SC::Kelvarn_SOUND_RATTLE,
           {{4, &Step2_Kelvarn::rattleDone}});
    on(classes, "B_BodyDroppingseed_368", 26, 2, true, [](rt::MovieClip&, Step2_Kelvarn& s) { s.seedDropped(); });
    on(classes, "B_Body_soilspread_369", 26, 2, false, [](rt::MovieClip&, Step2_Kelvarn& s) { sendTo(s, "plant", 8); });
    on(classes, "B_Body_soilspread_369", 49, 2, false, [](rt::MovieClip&, Step2_Kelvarn& s) { sendTo(s, "plant", 9); });
    on(classes, "B_Body_soilspread_369", 50, 2, true, [](rt::MovieClip&, Step2_Kelvarn& s) { s.secondDig(); });
    on(classes, "B_Body_pressingsoilspade_370", 108, 2, true,
       [](rt::MovieClip&, Step2_Kelvarn& s) { s.pressingDone(); });
    on(classes, "B_Bodywatering_372", 5, 2, false, [](rt::MovieClip&, Step2_Kelvarn& s) { s.playEffects("water"); });
    classes.registerScript("B_Bodywatering_372", 25, [](rt::MovieClip& c) {
        stopSound(SC::Kelvarn_SOUND_WATER);
        if (auto* s = sceneAbove(c, 2)) stepOn(*s, "plant1");
    });
    on(classes, "B_Bodywatering_372", 28, 2, true, [](rt::MovieClip&, Step2_Kelvarn& s) { s.waterDone(); });
    on(classes, "B_BodyDroppingfertilizer_373", 25, 2, true,
       [](rt::MovieClip&, Step2_Kelvarn& s) { s.fertilizerDone(); });

    // The rose plant, its growth and its roses; the growth clock.
    stopOn(classes, "seedgrow_341", 1);
    classes.registerScript("seedgrow_341", 9, [](rt::MovieClip& c) { c.setMouseChildren(true); });
    classes.registerScript("plantgrow1_344", 100, [](rt::MovieClip& c) {
        c.stop();
        stopSound(SC::Kelvarn_SOUND_PLANT);
        if (auto* s = sceneAbove(c, 2)) s->callFlowers();
    });
    classes.registerScript("Rose_349", 1, [](rt::MovieClip& c) {
        c.stop();
        c.setMouseChildren(false);
    });
    stopOn(classes, "Rose_349", 2);
    classes.registerScript("Symbol11_348", 1, [](rt::MovieClip& c) {
        c.setMouseEnabled(false);
        c.setMouseChildren(false);
    });
    stopOn(classes, "mc_clockHand_457", 1);
    on(classes, "mc_clockHand_457", 51, 2, true, [](rt::MovieClip&, Step2_Kelvarn& s) { s.growUp(); });

    // At the table and on the sand: the lollipop, the milk, the watering.
    on(classes, "B_Bodylollypop_447", 7, 2, false, [](rt::MovieClip&, Step2_Kelvarn& s) { s.playEffects("lolly"); });
    counts(classes, "B_Bodylollypop_447", 32, &Step2_Kelvarn::lollyCount, SC::Kelvarn_SOUND_LOLLY,
           {{3, &Step2_Kelvarn::lollyDone}});
    on(classes, "B_Bodymilkanimationcopy_330", 8, 2, false,
       [](rt::MovieClip&, Step2_Kelvarn& s) { s.playEffects("water"); });
    on(classes, "B_Bodymilkanimationcopy_330", 52, 2, false,
       [](rt::MovieClip&, Step2_Kelvarn& s) { stepOn(s, "plant1"); });
    classes.registerScript("B_Bodymilkanimationcopy_330", 54,
                           [](rt::MovieClip&) { stopSound(SC::Kelvarn_SOUND_WATER); });
    on(classes, "B_Bodymilkanimationcopy_330", 60, 2, true, [](rt::MovieClip&, Step2_Kelvarn& s) { s.waterDone(); });
    on(classes, "B_Bodymilkanimation_448", 7, 2, false, [](rt::MovieClip&, Step2_Kelvarn& s) { s.birdGoBack(); });
    counts(classes, "B_Bodymilkanimation_448", 25, &Step2_Kelvarn::milkCount, -1, {{3, &Step2_Kelvarn::milkDone}});

    // At placement 2: the shock, the spray, the insects, the pipe and the
    // harvests; at placement 5 the roses.
    on(classes, "B_Bodystandcopy2_445", 5, 2, false, [](rt::MovieClip&, Step2_Kelvarn& s) { s.playEffects("shock"); });
    on(classes, "B_Bodystandcopy2_445", 30, 2, true, [](rt::MovieClip&, Step2_Kelvarn& s) { s.shockDone(); });
    for (int f : {9, 22, 35})
        on(classes, "B_Bodysprayingpestiside_413", f, 2, false,
           [](rt::MovieClip&, Step2_Kelvarn& s) { s.playEffects("spray"); });
    on(classes, "B_Bodysprayingpestiside_413", 44, 2, true, [](rt::MovieClip&, Step2_Kelvarn& s) { s.sprayDone(); });
    struct Collecting {
        const char* symbol;
        int jarFrame, callFrame;
        void (Step2_Kelvarn::*call)();
    };
    for (const Collecting& k : {Collecting{"B_Bodycollectinginsects_421", 10, 13, &Step2_Kelvarn::checkInsectDone},
                                Collecting{"B_Bodycollecttomato_435", 12, 18, &Step2_Kelvarn::checkTomatoDone},
                                Collecting{"B_Bodycollectbrinjal_441", 12, 18, &Step2_Kelvarn::checkBrinjalDone},
                                Collecting{"B_Bodycollectrose_452", 12, 18, &Step2_Kelvarn::checkRoseDone}}) {
        classes.registerScript(k.symbol, k.jarFrame, [](rt::MovieClip& c) {
            if (auto jar = c.child<rt::MovieClip>("glassJar")) jar->nextFrame();
        });
        const auto call = k.call;
        on(classes, k.symbol, k.callFrame, 2, true, [call](rt::MovieClip&, Step2_Kelvarn& s) { (s.*call)(); });
    }
    on(classes, "B_Bodystandwateringpipe_426", 3, 2, false,
       [](rt::MovieClip&, Step2_Kelvarn& s) { s.playEffects("water"); });
    classes.registerScript("B_Bodystandwateringpipe_426", 34,
                           [](rt::MovieClip&) { stopSound(SC::Kelvarn_SOUND_WATER); });
    holderTo(classes, "B_Bodystandwateringpipe_426", 37, "putWaterPipeBack", true);
    on(classes, "B_Bodystandpipeputinside_431", 9, 2, false, [](rt::MovieClip&, Step2_Kelvarn& s) {
        if (auto pipe = s.child<rt::MovieClip>("pipe")) {
            pipe->gotoAndStop(1);
            pipe->setMouseEnabled(false);
        }
    });
    on(classes, "B_Bodystandpipeputinside_431", 19, 2, true,
       [](rt::MovieClip&, Step2_Kelvarn& s) { s.waterPipeDone(); });

    // The bird: it waits, flies in and chirps, and flies off for good.
    stopOn(classes, "Symbol1_350", 1);
    on(classes, "Symbol1_350", 51, 1, true, [](rt::MovieClip&, Step2_Kelvarn& s) { s.playEffects("chirping"); });
    stopOn(classes, "Symbol1_350", 101);

    // The art's own stops: the heroine's placements, the jars and buckets
    // she holds, the garden's things, the bubble's pictures, the hint hand
    // and the score bar rest on the frame the scene sends them to.
    struct Resting {
        const char* symbol;
        int frames;
    };
    for (const Resting& r : {Resting{"Baby2_place1", 14}, Resting{"Baby2_place2", 21}, Resting{"Baby2_place3", 6},
                             Resting{"Baby2_place4", 6}, Resting{"Baby2_place5", 9}, Resting{"GlassJar2_Kelvarn", 9},
                             Resting{"HeldBucket2_tomato", 7}, Resting{"HeldBucket2_brinjal", 7},
                             Resting{"HeldBucket2_rose", 7}, Resting{"Jar2_Kelvarn", 2}, Resting{"Milk2_Kelvarn", 3},
                             Resting{"BucketStand2_Kelvarn", 4}, Resting{"BucketTwin2_Kelvarn", 4},
                             Resting{"Pipe2_Kelvarn", 2}, Resting{"Insect2_Kelvarn", 2}, Resting{"Tomato2_Kelvarn", 3},
                             Resting{"Brinjal2_Kelvarn", 3}, Resting{"Tree2_Kelvarn", 2}, Resting{"Sun2_Kelvarn", 2},
                             Resting{"Bed2_Kelvarn", 9}, Resting{"BubbleHint2_Kelvarn", 24},
                             Resting{"HintHand2_Kelvarn", 13}, Resting{"Bar2_Kelvarn", 100}})
        for (int f = 1; f <= r.frames; ++f) stopOn(classes, r.symbol, f);

    // The two expression clips send their holder back to "normal".
    holderTo(classes, "B_Bodyavoidexpression_377", 21, "normal", false);
    holderTo(classes, "B_Bodystandnonoexpression_326", 12, "normal", false);
}

}  // namespace fennimar
