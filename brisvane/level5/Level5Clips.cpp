/*
 * Ties frames of the level 5 clips to the scene: reaching a frame halts a clip, starts or stops a
 * sound, or reports to Step4_Brisvane that an animation has got there. The scene sends a placement
 * to a label, the clip shown there plays, and its last scripted frame usually calls a `...Done`
 * method, which carries the story on. Progress such as loopCnt, sprayCount and tomCount is kept on
 * the scene, so the scripts hold no state of their own. Frame numbers, labels and child names must
 * agree with the art, since everything here is matched by them.
 */
#include "brisvane/level5/Level5Clips.h"

#include "brisvane/garden/GardenClipScripts.h"
#include "brisvane/level5/Step4_Brisvane.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

namespace {

using S = Step4_Brisvane;
using Scripts = GardenClipScripts<S>;

// A sibling clip of the clip's own holder (a plant's `mc` or `canMc`).
std::shared_ptr<rt::MovieClip> sibling(const rt::MovieClip& clip, std::string_view name) {
    // Null when the clip has no parent, so each caller tests the result before using it.
    auto* holder = clip.parent();
    return holder ? holder->findChild<rt::MovieClip>(name) : nullptr;
}

// The clip's holder, when it is a clip (a worm, the crow).
rt::MovieClip* holderOf(const rt::MovieClip& clip) {
    // End frames use this to move the whole worm or crow on to another label; stopping only the
    // inner clip would leave its last picture standing.
    auto* holder = clip.parent();
    return holder ? holder->asMovieClip() : nullptr;
}

// Blocks taps on the children only; whether the clip itself takes taps is left as it was.
void stopChildrenInput(rt::MovieClip& c) {
    c.stop();
    c.setMouseChildren(false);
}

}  // namespace

void registerLevel5Clips(rt::ClassSpace& classes) {
    auto clip = [&](const char* symbol) { return Scripts{classes, symbol}; };

    // The thought bubble sits on the scene itself.
    classes.registerScript("Mc_Hint_Step4_1079", 1, [](rt::MovieClip& c) { c.stop(); });
    // The bubble is the scene's own child, so the scene is looked up one parent above. The stop
    // comes before that lookup and holds the bubble even if no scene is found.
    classes.registerScript("Mc_Hint_Step4_1079", 3, [](rt::MovieClip& c) {
        c.stop();
        if (auto* scene = Scripts::sceneAbove(c, 1)) scene->actHint();
    });

    // The way in and the first watering.
    clip("Baby_Zip_1022").stopAndCall(11, &S::comeInGardenDone);
    classes.registerScript("MC_Soil_o_885", 1, stopChildrenInput);
    clip("Mc_All_plant_ONLY_899")
        .key(4, "canWaterFlow")
        .at(6, [](rt::MovieClip& c, S&) {
            if (auto mc = sibling(c, "mc")) mc->gotoAndPlay("midPlay");
        })
        .stopAt(9)
        .stopAt(10);
    // Builds the closing script shared by both waterings, which differ only in their last frame (7
    // and 17) and callback. `done` is captured by value because the script runs long after this
    // function has returned. The callback comes last, so the sound has ended and the plant's can
    // is blank before the scene turns to the next plant.
    auto wateringEnd = [](Scripts::Callback done) {
        return [done](rt::MovieClip& c, S& s) {
            c.stop();
            s.playEffects("canWaterFlowStop");
            if (auto can = sibling(c, "canMc")) can->gotoAndStop("canBlank");
            (s.*done)();
        };
    };
    clip("Mc_All_plant_aLL_p_900")
        .stopAt(1)
        .at(7, wateringEnd(&S::plant1ComeDone));

    // The worms and the spraying.
    clip("Symbol117_1035").at(20, [](rt::MovieClip& c, S& s) {
        // The name test lets one worm speak for the group, so the scene gets a single
        // warmApperDone however many worms play this clip. The report is made before the worm
        // changes to `normal`.
        c.stop();
        auto* worm = holderOf(c);
        if (!worm) return;
        if (worm->name() == "warm1") s.warmApperDone();
        worm->gotoAndStop("normal");
    });
    clip("Baby_Pirrinwilldoshockface_Look_At_insct_1012").stopAndCall(19, &S::shockWarmDone);
    clip("tomatowarm_Fusfus_1036")
        .key(1, "spraySound")
        .at(23,
            [](rt::MovieClip&, S& s) {
                // sprayCount holds the sprays already finished, and this one reports only at frame
                // 38. With kSprays at 3, counts 0 and 1 hand the bottle back to the pointer, while
                // count 2 means the last spray is playing: the bottle returns to its place and
                // refuses taps.
                if (s.sprayCount < S::kSprays - 1) {
                    s.carryAgain("DinsecBott", S::kBottleX, S::kBottleY);
                } else {
                    s.show("insecBott", true);
                    s.enable("insecBott", false);
                }
            })
        .stopAndCall(38, &S::sprayAnimDone);
    clip("Babystnd_Thumb_Animation_04_1017").count(9, 2, &S::thumbAnimDone);

    // The table, the toy and the crow.
    clip("Babystnd_Play_wid_Lacingpeacocktoy_983").stopAndCall(26, &S::toyOrangeDone);
    clip("crowfly_1042").key(6, "crowFly").stopAndCall(25, &S::crowComeDone);
    clip("Baby_Pirrinwilldoshockface_988").stopAndCall(18, &S::shockAnimDone);
    clip("crowfly_to_Out_of_screen_1043").at(13, [](rt::MovieClip& c, S& s) {
        s.playEffects("crowFlyStop");
        // The holder is blanked, not just this clip, so the crow leaves the screen. The sound has
        // been stopped by then, with or without a holder.
        if (auto* crow = holderOf(c)) crow->gotoAndStop("blank");
    });

    // The scarecrow.
    clip("Babystnd3_4_Thinking_Step4_975").at(11, [](rt::MovieClip& c, S& s) {
        // The clip loops until the fourth pass over this frame: counts 1, 2 and 3 return, 4 goes
        // on. The counter belongs to the scene, so it is put back to 0 before the report for the
        // next loop that uses it.
        ++s.loopCnt;
        if (s.loopCnt <= 3) return;
        s.loopCnt = 0;
        c.stop();
        s.warmThinkDone();
    });
    clip("Mc_Makefaceofscarecrow_1055")
        .stopAt(1)
        .stopAndCall(10, &S::faceColorMcDone);
    clip("Mc_Makeface_0_1057")
        .at(47,
            [](rt::MovieClip&, S& s) {
                if (auto pen = s.findChild<rt::MovieClip>("pen")) {
                    pen->gotoAndStop(1);
                    pen->setVisible(true);
                }
            })
        .stopAndCall(49, &S::faceColorFillDone);
    clip("Mc_Zoomoujtface_1061").call(11, &S::zoomOutFaceDone);
    clip("Babystnd_Look_At_scarecrow_1007").count(9, 2, &S::lookAtFaceDone);
    clip("Baby_Hurry_Animation_990").count(20, 2, &S::hurrySayDone);

    // The second toy and the crow's fright.
    clip("Babystnd_Play_wid_Lacingpeacocktoy_02_995").stopAndCall(24, &S::toyGreenDone);
    clip("crow_Getscared_1044").stopAndCall(15, &S::getScaredDone);
    clip("Baby_Yes_Animation_996").key(6, "yesSound").stopAndCall(17, &S::yesAnimationDone);

    // One month and two months.
    clip("Mc_After_1mnth_1063")
        .stopAt(1)
        .stopAndCall(25, &S::onMnthMsgSee)
        .stopAndCall(51, &S::oneMonthMsgDone);
    clip("Babystnd_Nicefingeranimation_S4_1018")
        .key(25, "talkSound")
        .key(58, "talkSoundStop")
        .stopAndCall(66, &S::checkSproutDone);
    // Like the one-month card, this one halts twice, here at 26 and 44, with a different report
    // each time. The second half runs only once the card is played on from its first halt.
    clip("Mc_After_2mnth_1064")
        .stopAt(1)
        .stopAndCall(26, &S::msg2McDone)
        .stopAndCall(44, &S::goesOut2Done);

    // The second watering, the ripening and the harvest.
    clip("Mc_All_plant_p3_911")
        .stopAt(1)
        .at(17, wateringEnd(&S::plant3ComeDone));
    clip("Baby_Wow_animation_1019")
        .key(20, "talkSound")
        .key(50, "talkSoundStop")
        .stopAndCall(58, &S::myTommTalkingDone);
    clip("Baby_touch_tomato_997").stopAndCall(25, &S::checkTommatoDone);
    // Runs whenever the pose enters its first frame, so the basket picture is set afresh from the
    // scene's count. tomCount starts at 1 for an empty basket; after three tomatoes it is 4 and
    // frame 4 is shown.
    clip("Baby_Wid_Basket_998").at(1, [](rt::MovieClip& c, S& s) {
        c.stop();
        if (auto basket = c.findChild<rt::MovieClip>("basket")) basket->gotoAndStop(s.tomCount);
    });

    // Display classes of the level.
    for (const char* symbol : {"Baby_Wid_Basket_P_1088", "Mc_Part_1051", "Mc_All_Leaves_1025"})
        classes.registerScript(symbol, 1, stopChildrenInput);
    // Goes further than stopChildrenInput: the clip itself refuses taps too.
    classes.registerScript("MC_PEnApper_1052", 1, [](rt::MovieClip& c) {
        c.stop();
        c.setMouseEnabled(false);
        c.setMouseChildren(false);
    });
    // The level art's still clips (pictures switched by frame or label,
    // holders moved by the scene): each rests until the scene moves it.
    for (const char* still : {"Baby_Step4", "Worm_Step4", "Crow_Step4", "Scarecrow_Step4", "FaceCloseUp_Step4",
                              "MonthCards_Step4", "Toy_Step4", "ToyTwin_Step4", "BasketPicture_Step4",
                              "HintPictures_Step4", "HintHand_Step4", "ThinkPictures_Step4", "Heroine_Twin_Step4",
                              "Tomato_Twin_Step4", "Can_Twin_Step4"})
        classes.registerScript(still, 1, [](rt::MovieClip& c) { c.stop(); });
}

}  // namespace fennimar
