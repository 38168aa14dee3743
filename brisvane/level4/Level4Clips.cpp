/*
 * Attaches scripts to numbered frames of the level's art clips, so that running animations drive
 * the story in `Step3_Brisvane`. The scene sends an actor to a label, the clip shown there plays,
 * and its scripts start sounds, move the actor on or call a `...Done` method, which chooses the
 * next step. Clips that repeat a motion count their passes in the scene's shared `loopCnt`, so two
 * counting clips must not run at once and a count has to start from zero. Registration just fills
 * the registry; the handlers run later, when their frames are reached.
 */
#include "brisvane/level4/Level4Clips.h"

#include "brisvane/garden/GardenClipScripts.h"
#include "brisvane/level4/Step3_Brisvane.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

namespace {

using S = Step3_Brisvane;
using Scripts = GardenClipScripts<S>;

// The clip's holder (the actor at whose label it plays), as a plain clip.
rt::MovieClip* holderOf(rt::MovieClip& clip) {
    auto* parent = clip.ancestor(1);
    // Null stands both for a missing parent and for a parent that is not a movie clip, so callers
    // need a single test.
    return parent ? parent->asMovieClip() : nullptr;
}

void moveHolder(rt::MovieClip& clip, const char* label) {
    if (auto* holder = holderOf(clip)) holder->gotoAndStop(label);
}

void sceneActor(S& scene, const char* actor, const char* label) { scene.goLabel(actor, label); }

}  // namespace

void registerLevel4Clips(rt::ClassSpace& classes) {
    // The number says how many parents up the scene is: 2 for a clip inside an actor standing on
    // the scene, 1 for a clip placed there directly. The handlers registered below capture
    // nothing, so they can outlive these two reference-capturing helpers.
    auto clip = [&](const char* symbol) { return Scripts{classes, symbol, 2}; };
    // Clips placed on the scene itself.
    auto onScene = [&](const char* symbol) { return Scripts{classes, symbol, 1}; };

    // --- The heroine (`baby`, and `baby2` at the bucket).
    clip("Babystnd_Kuduku_824").at(19, [](rt::MovieClip& c, S& s) {
        c.stop();
        s.playEffects("henTalkStop");
        moveHolder(c, "pamperHen");
    });
    clip("Babystnd3_4normal_Wid_Hen_782").at(10, [](rt::MovieClip& c, S& s) {
        ++s.loopCnt;
        // The second pass over frame 10 ends the loop: the count goes 1, then 2, and 2 > 1 sends
        // her on. The counter is cleared for the next clip that counts.
        if (s.loopCnt > 1) {
            s.loopCnt = 0;
            s.playEffects("henSoundStop");
            moveHolder(c, "henGoesOut");
        }
    });
    clip("Babystnd3_4normal_Henwillgooutsidefromthescreen_795")
        .key(4, "henFly")
        .key(19, "henSoundStop")
        .stopAndCall(25, &S::henGoesOutDone);
    clip("Babystnd_Pirrinscaredface_797").count(11, 3, &S::pirrinScarryDone);
    clip("Babystnd3_4_Thinking__800").at(9, [](rt::MovieClip& c, S& s) {
        ++s.loopCnt;
        // Acts on the fourth pass. `cloudAnimationDone` zeroes the counter before it starts this
        // animation, because the face strokes leave it raised.
        if (s.loopCnt > 3) {
            s.loopCnt = 0;
            c.stop();
            s.barometerThinkDone();
        }
    });
    clip("Babystnd3_4clapingforhurraystep3_834").count(9, 4, &S::hurrayAnimDone);
    clip("Babystnd3_4dfgfdgfd_839").key(6, "talkSound").key(47, "talkSoundStop").stopAndCall(54, &S::suitableTalkDone);
    clip("Babystnd_Sitdwn_826").stopAndCall(14, &S::sitDownAnimDone);
    // The trowel dig leaves the counter to the scene's callbacks.
    clip("Babystnd3_4normal_Wid_Garden_trowel_813").key(7, "soilSoundS").at(16, [](rt::MovieClip&, S& s) {
        ++s.loopCnt;
        // From the third pass on (3 > 2) the scene is called at each pass until her label changes.
        // In the first dig the worm's frame 4 changes it, in the second `digByTrowelDone` does so
        // itself.
        if (s.loopCnt > 2) s.digByTrowelDone();
    });
    clip("Babystnd3_4_scare_815").key(4, "shockSound").own(11, [](rt::MovieClip& c) { moveHolder(c, "wormTense"); });
    // Scared by the beetle: once back to "middle", then the callback (the
    // scene clears the counter before the next clip counts).
    clip("Babystnd3_4_Scared_animation_819").at(20, [](rt::MovieClip& c, S& s) {
        ++s.loopCnt;
        if (s.loopCnt > 1) s.bettleRemoveDone();
        else c.gotoAndPlay("middle");
    });
    clip("Babystnd_mycompostisdone_837").at(8, [](rt::MovieClip&, S& s) {
        ++s.loopCnt;
        // Acts on the seventh pass; `randomMixFer` zeroes the counter just before it starts the
        // thumb animation.
        if (s.loopCnt > 6) {
            s.playEffects("talkSoundStop");
            s.loopCnt = 0;
            s.thumbAnimDone();
        }
    });
    clip("Babystnd_Nicefingeranimation_836").stopAndCall(18, &S::niceThumbAnimDone);

    // --- The other actors' clips.
    onScene("Mc_Thinking_Hint_Step_3_935")
        .stopAt(1)
        .at(3, [](rt::MovieClip& c, S& s) {
            c.stop();
            s.actHint();
        })
        .stopAt(10);
    clip("hen_hendigsoil_846").call(28, &S::digigingDone);
    // `happyTable` starts the storm at frame 2. Frame 28 keeps jumping back to "thunder" until
    // enough strokes over her face make `moveStory` play from "cloudNormal", which leads to the
    // end at 43.
    onScene("MC_Cloud_Animation_757")
        .stopAt(1)
        .at(6, [](rt::MovieClip&, S& s) {
            sceneActor(s, "baby", "pirrinScarry");
            s.playEffects("thunderSound");
        })
        .own(28, [](rt::MovieClip& c) { c.gotoAndPlay("thunder"); })
        .stopAndCall(43, &S::cloudAnimationDone);
    // A press starts the zoom at frame 2. It halts at 28, where the scene begins a timed wait;
    // `ownDelays` then plays "Zoom_Out", and frame 34 reports the end.
    clip("Mc_Zoom_In_929").stopAt(1).stopAndCall(28, &S::barometrNormalDone).stopAndCall(34, &S::barometerMcDone);
    // Frame 8 shows `plantAreaTest` under the moving tool; `cultivatorDone` swaps it for the real
    // `plantArea` and puts the cultivator back on frame 1.
    clip("Mc_Hand_cultivator_862")
        .key(1, "digSoilSound")
        .at(8, [](rt::MovieClip&, S& s) { s.show("plantAreaTest", true); })
        .key(15, "digSoilSound")
        .key(30, "digSoilSound")
        .key(44, "digSoilSound")
        .call(60, &S::cultivatorDone);
    Scripts{classes, "PopatFlyNear_Worm_Step3_925"}.own(23, [](rt::MovieClip& c) {
        if (auto* holder = holderOf(c)) holder->gotoAndStop(1);
    });
    onScene("Mc_Worm_917")
        .stopAt(1)
        .at(4, [](rt::MovieClip&, S& s) { sceneActor(s, "baby", "warmShocked"); })
        .at(7, [](rt::MovieClip&, S& s) {
            sceneActor(s, "bird", "blank");
            s.playEffects("birdSound");
        })
        .stopAndCall(43, &S::birdGoOutWormDone);
    // Frame 53 repeats the flight from "loopPlay" while the heroine is scared. `bettleRemoveDone`
    // breaks that loop by playing from "flyLoop", after which the sound stops and frame 64 reports
    // back.
    onScene("Mc_Beetle_0_930")
        .stopAt(1)
        .key(4, "beeSound")
        .at(32, [](rt::MovieClip&, S& s) { sceneActor(s, "baby", "beetleAnim"); })
        .own(53, [](rt::MovieClip& c) { c.gotoAndPlay("loopPlay"); })
        .key(59, "beeSoundStop")
        .stopAndCall(64, &S::flyLoopDone);
    clip("Mc_Soil__01_889").stopAndCall(14, &S::attachObjectDone);
    clip("Symbol97_866")
        .own(27, [](rt::MovieClip& c) {
            if (auto* bucket = holderOf(c))
                if (auto fill = bucket->findChild<rt::MovieClip>("bukMc")) fill->gotoAndStop(2);
        })
        .stopAndCall(40, &S::soilDropDone);
    clip("Symbol99_869").stopAndCall(28, &S::saltDropDone);
    clip("Symbol98_867").stopAndCall(29, &S::ferDropDone);
    clip("Mc_Mixing_871").stopAndCall(42, &S::mixingDone);
    clip("Mc_Mixing_Uchal_878")
        .at(2, [](rt::MovieClip& c, S& s) {
            // The fill is set here on frame 2, so `bukCount` has to be raised before the bucket is
            // sent to "attachObj".
            if (auto fill = c.findChild<rt::MovieClip>("bucktMc")) fill->gotoAndStop(s.bukCount);
        })
        .stopAndCall(10, &S::attachObjDone);
    clip("Symbol100_891").stopAndCall(7, &S::attachFertObjectDone);
    clip("Mc_Coverthehole_01_892").stopAndCall(13, &S::handAnimDone);
    auto water = clip("Mc_Soil_Pot_883");
    for (int frame : {5, 16, 36, 50, 65, 78, 88, 98, 109}) water.key(frame, "waterContSound");
    water.stopAndCall(114, &S::dropCanWaterDone);
    // Frame 5 holds the card while the scene waits; `ownDelays` resumes it at "playFrm", and frame
    // 17 hands the story back.
    onScene("Mc_After_Animation_933").stopAt(1).stopAndCall(5, &S::afterAWeekDone).stopAndCall(17, &S::playFrmDone);

    // The barometer rests on either frame; its children take no presses.
    for (int frame : {1, 2})
        classes.registerScript("Mc_Barometer_928", frame, [](rt::MovieClip& c) {
            c.stop();
            c.setMouseChildren(false);
        });
    // The stand-still actors, twins and pictures of the art: each rests
    // where the scene sends it.
    for (const char* still : {"Baby_Step3", "Baby1_Step3", "Baby2_Step3", "Baby3_Step3", "Hen_Step3", "Bird_Step3",
                              "Spot_Step3", "Bucket_Step3", "BucketFill_Step3", "PlantArea_Step3", "Cultivator_Step3",
                              "SoilPacket_Step3", "TwinTrowel_Step3", "HintHand_Step3", "HintPictures_Step3",
                              "ThinkPictures_Step3", "RefillPicture_Step3"})
        classes.registerScript(still, 1, [](rt::MovieClip& c) { c.stop(); });
}

}  // namespace fennimar
