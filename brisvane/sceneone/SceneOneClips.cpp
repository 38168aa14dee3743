/*
 * Ties frames of the kitchen clips of levels 1, 2 and 6 to sounds, to label changes on the clips
 * that hold them, and to the callbacks of the one scene class, Step1_Brisvane. A typical chain
 * starts when a holder is sent to a label: the clip there plays, may pass its holder or a
 * neighbour on to another label, and finally reports to the scene. Scripts are bound to symbols
 * for all levels at once, so those whose effect differs by level read Brisvane::currentLevel as
 * they run. Several loops count their passes in the scene's single loopCnt and rely on finding it
 * at 0 when they begin.
 */
#include "brisvane/sceneone/SceneOneClips.h"

#include "brisvane/garden/GardenClipScripts.h"
#include "brisvane/sceneone/Step1_Brisvane.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"

#include <algorithm>
#include <initializer_list>

namespace fennimar {

namespace {

using S = Step1_Brisvane;
using Scripts = GardenClipScripts<S>;

// A clip that first makes sure of its place: its display parent and the one
// above exist, and the scene sits `up` parents above it.
template <class Fn>
void guarded(rt::ClassSpace& classes, const char* symbol, int frame, int up, Fn fn) {
    // The place is checked each time the frame runs, not at registration, because only then does
    // the clip have parents. Two ancestors are required even when `up` is 1, so the scene itself
    // must have a parent. If a check fails, nothing in `fn` runs, including any stop it contains.
    classes.registerScript(symbol, frame, [fn, up](rt::MovieClip& clip) {
        if (!clip.ancestor(1) || !clip.ancestor(2)) return;
        if (auto* scene = Scripts::sceneAbove(clip, up)) fn(clip, *scene);
    });
}

// Null when there is no parent or the parent is not a movie clip; callers test it before sending
// the holder to a label.
rt::MovieClip* holder(rt::MovieClip& clip) { return dynamic_cast<rt::MovieClip*>(clip.parent()); }

// For props whose frames are separate pictures: whichever frame the clip lands on, it stays there.
// Unlike stateProp, this leaves input alone.
void stopsOnEveryFrame(rt::ClassSpace& classes, const char* symbol, int frames) {
    for (int f = 1; f <= frames; ++f) classes.registerScript(symbol, f, [](rt::MovieClip& c) { c.stop(); });
}

// A prop whose frames hold still; it takes taps itself on the frames `on`,
// none on the frames `off`, and never through its children.
void stateProp(rt::ClassSpace& classes, const char* symbol, int frames, std::initializer_list<int> on,
               std::initializer_list<int> off) {
    // Each frame gets its own script, so moving a prop to another picture also sets whether it can
    // be tapped. A setting made from outside lasts until the prop enters a frame named in `on` or
    // `off`.
    for (int f = 1; f <= frames; ++f) {
        // Both answers are worked out now and captured as plain flags, because the arrays behind
        // the initializer lists do not outlive the call.
        const bool takes = std::find(on.begin(), on.end(), f) != on.end();
        const bool refuses = std::find(off.begin(), off.end(), f) != off.end();
        classes.registerScript(symbol, f, [takes, refuses](rt::MovieClip& c) {
            c.stop();
            // A frame in neither list keeps the current setting. For basketwithtomato_94, with 1
            // on and 5 off, going from 1 to 3 leaves taps on, and going from 5 to 6 leaves them
            // off. A frame in both lists would take taps.
            if (takes || refuses) c.setMouseEnabled(takes);
            c.setMouseChildren(false);
        });
    }
}

void registerShared(rt::ClassSpace& classes) {
    // `up` is the number of display parents from the clip to the scene: 2 for a clip inside a
    // placement, 1 for a child of the scene, 3 for one nested a level deeper. It has to follow the
    // art, or the scene is not found.
    auto clip = [&](const char* symbol, int up = 2) { return Scripts{classes, symbol, up}; };

    // The request bubble, a child of the scene.
    clip("Mc_Hint0_457", 1).stopAt(1).stopAndCall(3, &S::actHint);

    // The thinking loops: the heroine's label tells the scene what follows.
    clip("Baby_Thinking_plasticwrap_223").count(13, 1, &S::thinkTomatofarmDone, true);
    clip("Baby_Thinking_plastic01_263").count(11, 2, &S::thinkTomatofarmDone, true);

    // The tomato cutting of levels 1 and 6 reads the level each time it acts.
    guarded(classes, "MC_TomatoesCuting_404", 9, 2, [](rt::MovieClip&, S& s) {
        if (Brisvane::currentLevel == 1 || Brisvane::currentLevel == 6) s.playEffects("tomCuttingSound");
    });
    // Level 1 brings the knife back two frames before the cut ends. Level 6 counts the cut here,
    // so knifeCount already includes it when cutting4AnimDone is called at frame 20.
    guarded(classes, "MC_TomatoesCuting_404", 18, 2, [](rt::MovieClip&, S& s) {
        if (Brisvane::currentLevel == 1) s.show("knife", true);
        else if (Brisvane::currentLevel == 6) s.knifeCount += 1;
    });
    // The clip stops in any level, but only levels 1 and 6 have a callback to carry the story on.
    guarded(classes, "MC_TomatoesCuting_404", 20, 2, [](rt::MovieClip& c, S& s) {
        c.stop();
        if (Brisvane::currentLevel == 1) s.cuttingAnimDone();
        else if (Brisvane::currentLevel == 6) s.cutting4AnimDone();
    });

    // The rabbit's jumps and meal act only inside the kitchen scene. The
    // first jump is the scene's own child and finds the scene one up.
    classes.registerScript("Mc_Rabbitjumplefttorightforfirstrab_87", 1, [](rt::MovieClip& c) { c.stop(); });
    // The first two of three jump sounds; the third, at frame 63, has its own script because it
    // also ends the run.
    for (int f : {6, 35})
        guarded(classes, "Mc_Rabbitjumplefttorightforfirstrab_87", f, 1,
                [](rt::MovieClip&, S& s) { s.playEffects("rabJumpSound"); });
    // The clip is at rest before rabHalfDone is called, so the scene can send the rabbit on from a
    // still clip.
    guarded(classes, "Mc_Rabbitjumplefttorightforfirstrab_87", 63, 1, [](rt::MovieClip& c, S& s) {
        s.playEffects("rabJumpSound");
        c.stop();
        s.rabHalfDone();
    });
    // Registered without the place check, so the clip rests at its start even outside the kitchen;
    // only the later report needs the scene.
    classes.registerScript("Mc_Rabbitjumpleftforstep1_375", 1, [](rt::MovieClip& c) { c.stop(); });
    guarded(classes, "Mc_Rabbitjumpleftforstep1_375", 47, 2, [](rt::MovieClip&, S& s) { s.rabRunDone(); });
    guarded(classes, "Mc_rabbit_EatingTomatoes_378", 7, 2, [](rt::MovieClip&, S& s) { s.playEffects("rabEating"); });
    // The eating sound is ended before the scene takes over. The clip is not stopped here, so it
    // plays on unless the scene moves the rabbit.
    guarded(classes, "Mc_rabbit_EatingTomatoes_378", 51, 2, [](rt::MovieClip&, S& s) {
        s.playEffects("rabEatingStop");
        s.eatingDone();
    });
}

void registerLevel1(rt::ClassSpace& classes) {
    auto clip = [&](const char* symbol, int up = 2) { return Scripts{classes, symbol, up}; };

    // The tablet.
    clip("Baby_StartIpad_210").key(5, "tabOnSound").at(24, [](rt::MovieClip& c, S& s) {
        // The book and the chair go in the same script that moves the heroine to `gameStart`, so
        // the picture changes in one step.
        s.show("book", false);
        s.show("chairMc", false);
        if (auto* h = holder(c)) h->gotoAndStop("gameStart");
    });
    clip("Mc_Zoom_215").key(2, "playActSound").key(13, "playActSound").key(24, "playActSound").key(35, "playActSound")
        .stopAndCall(48, &S::gameStartDone);

    // The book.
    clip("Baby_Book_Open_1_416", 1).stopAt(1).stopAt(9).at(20, [](rt::MovieClip&, S& s) { s.goLabel("baby", "normal"); })
        .stopAndCall(24, &S::openBookDone);
    // Kept in a variable so that the loops below can add frames to the same symbol.
    auto pages = clip("Mc_TOMATOFARMINGBOOKOPEN_419");
    pages.stopAt(1);
    // Seven page turns, 21 frames apart. The first six are each followed by a hold; the one at 131
    // runs straight on to the end at 155.
    for (int f : {5, 26, 47, 68, 89, 110, 131}) pages.key(f, "pageTurnSound");
    // Listed one by one because the gaps are not equal: 43 to 63 is 20 frames, the others are 21.
    // After each hold the clip has to be moved on from outside.
    for (int f : {22, 43, 63, 84, 105, 126}) pages.stopAt(f);
    // Sets the clip going as it enters the frame after the first hold, so a single step off that
    // hold is enough to turn the page.
    pages.own(23, [](rt::MovieClip& c) { c.play(); });
    // The pages are finished: this clip halts and its holder plays on from `secPage`. The scene is
    // not told here.
    pages.at(155, [](rt::MovieClip& c, S&) {
        c.stop();
        if (auto* book = holder(c)) book->gotoAndPlay("secPage");
    });
    clip("Babyyeahfornormaldresshurry_306").count(10, 3, &S::hurrayBookDone);
    // The talking starts at 17 and is cut at 55, before yesIdeaDone, so it does not run on into
    // the next step.
    clip("Baby_thought_click_animation_303").key(3, "chutkiSound").key(17, "talkSound").at(55, [](rt::MovieClip& c, S& s) {
        c.stop();
        s.playEffects("talkSoundStop");
        s.yesIdeaDone();
    });

    // The rabbit.
    clip("Baby_PickDTomatoes_235").at(4, [](rt::MovieClip&, S& s) {
        // The basket changes its picture seven frames before takeTommatoDone, while the heroine is
        // still in the taking pose.
        if (auto basket = s.clip("basket1")) basket->gotoAndStop(2);
    }).stopAndCall(11, &S::takeTommatoDone);
    clip("Baby_Think_Tomatoes_236").count(8, 3, &S::ThinkGrrnyDone, true);
    // The hand-over overlaps: the rabbit starts taking at frame 7, while the heroine plays on to
    // 19 before her holder returns to `normal`.
    clip("Babylaugh_giving_Tomato_305").at(7, [](rt::MovieClip&, S& s) { s.goLabel("rab1", "takeFrmBaby"); }).parentTo(19, "normal");
    clip("Mc_rabbit_Take_Tomato_380").parentTo(7, "play");
    // Two passes over this frame return early with counts 1 and 2; the third resets the counter
    // and sends the rabbit to `eating`. Nothing is reported to the scene here; eatingDone comes
    // from the meal clip.
    clip("Mc_rabbit_New_Animation_376").at(10, [](rt::MovieClip& c, S& s) {
        if (++s.loopCnt <= 2) return;
        s.loopCnt = 0;
        if (auto* h = holder(c)) h->gotoAndStop("eating");
    });
    clip("Mc_OutDoorBunny_379").key(6, "rabJumpSound").key(15, "rabJumpSound").call(22, &S::goOutDone);

    // The tomatoes on the board.
    clip("MC_Takeseeds_406")
        .at(26, [](rt::MovieClip&, S& s) { if (auto cup = s.clip("cup")) cup->nextFrame(); })
        .at(54, [](rt::MovieClip&, S& s) { if (auto cup = s.clip("cup")) cup->nextFrame(); })
        .at(56, [](rt::MovieClip&, S& s) {
            // Taps are switched off before the spoon is shown, so it comes back as a picture that
            // cannot be picked up. seedRemoveAnimDone follows nine frames later.
            s.enable("spoon", false);
            s.show("spoon", true);
        })
        .call(65, &S::seedRemoveAnimDone);

    // The parrot on the table.
    clip("MC_Fly_OnTable_340").key(2, "birdSound").at(28, [](rt::MovieClip&, S&) {
        // Goes straight to the sound controller instead of through playEffects, and is skipped
        // when there is no controller.
        if (auto* sound = Brisvane::sound()) sound->stopSound(SoundController_Brisvane::SOUND_BIRDCOMING1);
    }).stopAndCall(54, &S::flyOnTableDone);
    clip("Baby_Angry_264").count(11, 1, &S::angryAnimDone);
    clip("Baby_NoAnimation_284").key(5, "noSound").call(28, &S::nonoAnimDone);
    clip("Babynormal_DropPopatonTable_266").key(8, "parrotNegSound").stopAndCall(22, &S::parrotOnTableDone);
    clip("MC_Disapper_346").call(10, &S::beesCupDisAppearDone);
    clip("Parrot_EatingGuava_343").key(4, "parrotEat").stopAndCall(30, &S::eatGuavaDone);
    clip("MC_Out_344").stopAndCall(30, &S::FlyoutDone);

    // The seed jar and the needle.
    clip("Baby_Dropwaterintoseedsbowl_244").key(6, "waterDropSound").stopAndCall(36, &S::dropWaterDone);
    clip("jarforseeds_droponJar_61").stopAndCall(25, &S::dropingSeedsDone);
    clip("Mc_Seeds_nWater_68").stopAndCall(12, &S::wrapPlasticDone);
    // Two halts with two reports: the zoom waits at 5 after pokeAnimMiddleDone, and frame 10 is
    // reached only once it is played on.
    clip("Mc_Zoom_70").stopAndCall(5, &S::pokeAnimMiddleDone).stopAndCall(10, &S::pokeAnimDone);
    clip("Mc_Seeds_Poketheholeonthejar_72", 3)
        .stopAt(1)
        .key(5, "needalSound")
        .key(10, "needalSound")
        .key(17, "needalSound")
        .at(22, [](rt::MovieClip& c, S&) {
            // The needle clip rewinds itself to its resting frame first, ready for another start,
            // and then its holder plays from `zoomOut`. The scene is not called here; the needle
            // only moves its holder.
            c.gotoAndStop(1);
            if (auto* zoom = holder(c)) zoom->gotoAndPlay("zoomOut");
        });
    clip("Bab_Thumb_Animation_297").key(4, "superbSound").stopAndCall(18, &S::thumbsUpDone);

    // The window.
    clip("PopatFlyNearWindow_119").key(18, "windowBirdSound").key(66, "birdSound").call(127, &S::comeInBirdDone);
    clip("Baby_LookAtWindow_247").key(6, "shockSound").parentTo(11, "shocked");
    // The pose goes on looping, but only the pass that brings loopCnt to 1 reports. The counter is
    // left to rise on purpose of this test: set back to 0 here, it would make the next pass report
    // again.
    clip("Baby_LookAtWindow_02_249").at(9, [](rt::MovieClip&, S& s) {
        if (++s.loopCnt == 1) s.shockedDone();
    });
    clip("Babystnd3_4_PopatlaHaklunlavte_160")
        .key(6, "whooshSound")
        .at(18, [](rt::MovieClip& c, S& s) {
            // Passes 1 and 2 jump back to `fr_middle`; the third resets the counter and lets the
            // clip run on. Only then can it reach 24, which sends the bird away, and 35, which
            // moves the heroine on.
            if (++s.loopCnt > 2) s.loopCnt = 0;
            else c.gotoAndPlay("fr_middle");
        })
        .at(24, [](rt::MovieClip&, S& s) { s.goLabel("bird1", "goOutBird"); })
        .parentTo(35, "normalAfterBird");
    clip("Mc_PopatOutofWindow_125").key(2, "windowBirdSound").call(57, &S::goOutBirdDone);
    clip("Symbol14_126", 1).stopAt(1).stopAndCall(27, &S::sunAnimDone);
}

void registerLevel2(rt::ClassSpace& classes) {
    auto clip = [&](const char* symbol, int up = 2) { return Scripts{classes, symbol, up}; };

    // The message card holds at its 7th frame while the scene counts.
    clip("Mc_PachAnimation_420", 1).stopAt(1).at(7, [](rt::MovieClip& c, S& s) {
        // isTemp tells the scene that the card is at rest and its wait may run. Nothing here
        // clears the flag or restarts the card, so the scene has to do both before frame 35 and
        // messageDone can come.
        c.stop();
        s.isTemp = true;
    }).stopAndCall(35, &S::messageDone);

    // The window.
    clip("Mc_Seeds_p_out_75").stopAndCall(8, &S::paperOutDone);
    clip("Mc_Zippan_172").stopAndCall(6, &S::goFrWashBesinDone);

    // The wash basin.
    clip("Babystnd3_4_Wid_Strainer_176").call(9, &S::downInWaterDone);
    clip("Babystnd3_4_Dropseeds_183").key(5, "waterDropSound").stopAndCall(27, &S::dropSeedsDone);
    clip("Babystnd3_4_Seedsrinseusingstrainer_184").count(10, 5, &S::shakeItDone);
    // The thumbs-up plays its first eight frames twice.
    clip("Babystnd_Thumb_Animation_Step2_187")
        .at(8, [](rt::MovieClip& c, S& s) {
            // On the first pass the count becomes 1 and the clip goes back to frame 1. On the
            // second it becomes 2, is reset for the next loop, and the clip runs on to 13.
            if (++s.loopCnt > 1) s.loopCnt = 0;
            else c.gotoAndPlay(1);
        })
        .stopAndCall(13, &S::wellDoneSuperbDone);

    // The table.
    clip("Babynormal__DrinkingJuice_260").key(6, "waterDrinkingSound").at(49, [](rt::MovieClip&, S& s) {
        // The juice is made untappable and switched to `normalBlank` before it is shown, so a
        // hidden glass reappears already in that state.
        s.enable("juice", false);
        s.goLabel("juice", "normalBlank");
        s.show("juice", true);
    }).stopAndCall(52, &S::drinkJuiceDone);
    clip("Mc_Bowl_352").stopAt(1).stopAndCall(39, &S::dropOilDone);
    clip("MC_Dropseeds_109").stopAndCall(33, &S::dropSeedsNewDone);
    clip("Babyyeah_285").count(13, 5, &S::hurraySayDone);
}

void registerLevel6(rt::ClassSpace& classes) {
    auto clip = [&](const char* symbol, int up = 2) { return Scripts{classes, symbol, up}; };

    // The blender: its first drop clip sends it on to the tomato drop.
    clip("Mc_d_595").stopAt(1).at(5, [](rt::MovieClip& c, S&) {
        c.stop();
        // Only the holder's label changes here; the scene first hears of this step from
        // cuttTommDropDone.
        if (auto* blender = holder(c)) blender->gotoAndStop("cuttTommDrop");
    });
    clip("Mc_Miniblender_01_597").stopAt(1).stopAndCall(4, &S::cuttTommDropDone);
    clip("Mc_Miniblender_02_603").stopAndCall(19, &S::appleBottAnimDone);
    clip("Bab_Thumb_well_donenweewew_327").key(4, "superbSound").stopAndCall(19, &S::wellDoneThumbAnimDone);
    clip("Mc_Miniblender_Drop_Carrot_606").stopAndCall(10, &S::carrotAnimDone);
    clip("Mc_Miniblender_Drop_celer_607").stopAndCall(9, &S::chppdCerelyAnimDone);
    clip("Mc_Miniblender_Drop_Ice_608").stopAndCall(9, &S::iceDropAnimDone);
    clip("Mc_Miniblender_Drop_021_609").stopAndCall(18, &S::saouceDropAnimDone);
    // Rests on frame 1 until it is played, unlike the carrot, celery, ice and sauce clips above,
    // which have no stop there and run as soon as they appear.
    auto mixer = clip("Mc_Miniblender_611");
    mixer.stopAt(1).stopAndCall(8, &S::mixtureSauceAnimDone);

    // The glass and the drink.
    clip("Mc_Serving_drop_591").stopAndCall(20, &S::jugDropAnimDone);
    clip("Babynormal__Drinkingdgdfgdfgcopy_328").key(6, "waterDrinkingSound").at(30, [](rt::MovieClip&, S& s) {
        // The glass goes to frame 1 before its `mc` is looked up, so the child found is the one on
        // that frame. Its `end` picture is set ten frames before drinkRedJuiceDone.
        if (auto glass = s.clip("glassNew")) {
            glass->setMouseEnabled(false);
            glass->gotoAndStop(1);
            if (auto contents = glass->child<rt::MovieClip>("mc")) contents->gotoAndStop("end");
        }
    }).stopAndCall(40, &S::drinkRedJuiceDone);
    clip("Baby_yumee_312").count(11, 2, &S::wowSaySeeDone);
    clip("Symbo_Yumee_313").key(7, "yummySound").stopAt(19);

    // Appear and leave clips of the glass and the water tub.
    clip("MC_Glass_Apper_414").at(10, [](rt::MovieClip& c, S&) {
        c.stop();
        if (auto* h = holder(c)) h->gotoAndStop("normal");
    });
    // Needs two starts: one takes it from 1 to the hold at 6, another from 6 to 12, where the
    // holder goes to `blank`.
    clip("MC_Watertub_576").stopAt(1).stopAt(6).at(12, [](rt::MovieClip& c, S&) {
        c.stop();
        if (auto* h = holder(c)) h->gotoAndStop("blank");
    });
}

void registerProps(rt::ClassSpace& classes) {
    auto clip = [&](const char* symbol, int up = 2) { return Scripts{classes, symbol, up}; };

    // Stepped objects and props with fixed states.
    stateProp(classes, "basketwithtomato_94", 6, {1}, {5});
    // Choosing the picture also chooses the input: frame 1 takes taps and frame 2 refuses them, so
    // a plain go-and-stop switches both.
    stateProp(classes, "Mc_Guava_100", 2, {1}, {2});
    stateProp(classes, "plsticwrapr_76", 3, {1}, {2, 3});
    // Frames 3 and 4 are in neither list and keep the setting they are entered with: on when
    // coming from 1, off when coming from 2.
    stateProp(classes, "scoop_p_366", 4, {1}, {2});
    stateProp(classes, "Mc_Knife_82", 2, {1}, {2});
    // With both lists empty, changing frames never touches the jar's own taps, so what is set from
    // outside stays; only its children are closed to input.
    stateProp(classes, "Mc_Jar_59", 7, {}, {});
    stateProp(classes, "Mc_Liquidbottle_359", 3, {1}, {2, 3});
    stateProp(classes, "juiceTomato_411", 3, {1}, {2, 3});
    stateProp(classes, "paperenvelop_108", 2, {1}, {2});
    stateProp(classes, "Mc_Ricevinegargf_584", 3, {1}, {2, 3});
    stateProp(classes, "Mc_Hint_carrot_hint_583", 2, {1}, {2});
    stateProp(classes, "Mc_Hint_ice_hint_582", 2, {1}, {2});
    stateProp(classes, "Bowl_Celery_Kitchen", 2, {1}, {2});
    stateProp(classes, "Sauce_Kitchen", 1, {1}, {});
    stateProp(classes, "Mc_G_594", 9, {}, {});
    // From here on the props only hold still; input on them and on their children is left as it
    // is.
    stopsOnEveryFrame(classes, "Glass_Kitchen", 4);
    stopsOnEveryFrame(classes, "GlassContents_Kitchen", 2);
    stopsOnEveryFrame(classes, "BucketWater_Kitchen", 3);
    stopsOnEveryFrame(classes, "TomBucket_Kitchen", 10);
    stopsOnEveryFrame(classes, "Tom_Kitchen", 2);
    stopsOnEveryFrame(classes, "CuttingBoard_Kitchen", 3);
    stopsOnEveryFrame(classes, "Twin_Dtommato_Kitchen", 4);
    stopsOnEveryFrame(classes, "MC_Tray_334", 4);

    // Still clips of the art: the heroines, the hint hand and pictures, the
    // bar, the birds, the rabbit and the props rest on their first frame
    // until the scene sends them to another (always by a go-and-stop).
    for (const char* still : {"Baby_Kitchen", "Baby1_Kitchen", "Baby2_Kitchen", "DBaby_Kitchen", "HintHand_Kitchen",
                              "BubbleHints_Kitchen", "ThinkPictures_Kitchen", "TomCutting_Kitchen", "Cup_Kitchen",
                              "Cup1_Kitchen", "Guava1_Kitchen", "Bird_P1_Kitchen", "Bird_P3_Kitchen", "Bird_Still_Kitchen",
                              "Bird1_Kitchen", "Rab1_Kitchen", "Item_jar_Kitchen", "Item_dabba_Kitchen",
                              "SmallBook_Kitchen", "CupEnd_Kitchen", "LastPlate_Kitchen", "WaterTap_Kitchen",
                              "Twin_DfillJars_Kitchen", "Held_Strainer_Kitchen", "Held_StrainerSeeds_Kitchen"})
        classes.registerScript(still, 1, [](rt::MovieClip& c) { c.stop(); });

    // Appear and leave clips that send their prop on.
    clip("MC_ApperRap_77").at(10, [](rt::MovieClip& c, S&) {
        c.stop();
        if (auto* h = holder(c)) h->gotoAndStop("normal");
    });
    clip("Mc_Apper_Plat_337").at(10, [](rt::MovieClip& c, S&) {
        c.stop();
        if (auto* h = holder(c)) h->gotoAndStop("normal");
    });
    clip("MC_TrayDisappulta_372").at(8, [](rt::MovieClip& c, S& s) {
        c.stop();
        // Level 6 skips this, so there the tray only vanishes; in the other levels cuttAnimNewMc
        // appears as the tray goes.
        if (Brisvane::currentLevel != 6) s.show("cuttAnimNewMc", true);
        if (auto* h = holder(c)) h->gotoAndStop("blank");
    });
    // Rests at 1 until played, then leaves by the same route as the clips above, its holder going
    // to `blank` at frame 20.
    clip("MC_Apper_S_367").stopAt(1).parentTo(20, "blank");
}

}  // namespace

// All groups are registered together, whatever level is being played. No symbol is used by two
// groups, so their order does not matter; a symbol needed by several levels belongs in
// registerShared.
void registerSceneOneClips(rt::ClassSpace& classes) {
    registerShared(classes);
    registerLevel1(classes);
    registerLevel2(classes);
    registerLevel6(classes);
    registerProps(classes);
}

}  // namespace fennimar
