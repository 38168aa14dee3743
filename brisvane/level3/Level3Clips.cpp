/*
 * Ties the frames of the level 3 animation clips to the story methods of Step2_Brisvane. When a
 * clip reaches a registered frame, its action looks the scene up through the display parents, then
 * plays or stops a sound by key or calls the scene's method for the end of that animation, which
 * carries the story on. Looping clips share the scene's loopCnt to decide when they have run long
 * enough. The remaining scripts hold still art on its frame and set which parts take the pointer.
 */
#include "brisvane/level3/Level3Clips.h"

#include "brisvane/garden/GardenClipScripts.h"
#include "brisvane/level3/Step2_Brisvane.h"
#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

#include <string>

namespace fennimar {

namespace {

using Scripts = GardenClipScripts<Step2_Brisvane>;

Step2_Brisvane* sceneAbove(const rt::MovieClip& clip, int levels) { return Scripts::sceneAbove(clip, levels); }

}  // namespace

void registerLevel3Clips(rt::ClassSpace& classes) {
    using S = Step2_Brisvane;
    // The chain object is a temporary: the registered actions copy the frame data, not the chain.
    // Effect keys are kept as bare pointers, so they must be string literals or live as long as
    // the scripts.
    auto clip = [&](const char* symbol) { return Scripts{classes, symbol}; };

    // The thought bubble sits on the scene itself.
    classes.registerScript("Mc_Thinking_Hintbubblestep2_730", 1, [](rt::MovieClip& c) { c.stop(); });
    // The clip stops even when no scene is found; only the hint call depends on the look-up, one
    // parent up instead of the chains' two.
    classes.registerScript("Mc_Thinking_Hintbubblestep2_730", 3, [](rt::MovieClip& c) {
        c.stop();
        if (auto* scene = sceneAbove(c, 1)) scene->actHint();
    });

    // The callback runs when the count exceeds the threshold: with 3 and loopCnt starting at 0,
    // passes one to three only count, and the fourth resets it and calls thinkWagonDone.
    clip("Baby_Thinking_Step2_691").count(13, 3, &S::thinkWagonDone);
    clip("Babynormal_LookAtkatynSay_695").key(4, "talkSound").key(39, "talkSoundStop").stopAndCall(53, &S::talkWithCatyDone);
    clip("Babynormal_Toy_696").count(11, 1, &S::lookAtToyDone);
    clip("Babynormal_Shewillstartplaying_697").count(11, 3, &S::playWithToyDone);
    clip("Babynormal_LookAtKaty_698").count(11, 2, &S::lookJumpCatyDone);
    clip("Babynormal_Youwantit__700").key(5, "talkSound").at(35, [](rt::MovieClip&, S& s) {
        s.playEffects("talkSoundStop");
        s.uWantSayDone();
    });
    clip("Babynormal_Dropwater_704")
        .key(8, "spraySound")
        .at(16, [](rt::MovieClip& c, S& s) {
            // Counted in sprayCnt, apart from loopCnt. Starting from 0, the first four visits to
            // this frame give 1 to 4 and jump to the label; the fifth gives 5, resets the count
            // and lets the clip run on to frames 21 and 24.
            ++s.sprayCnt;
            if (s.sprayCnt > 4) s.sprayCnt = 0;
            else c.gotoAndPlay("fr_halfSpray");
        })
        .at(21, [](rt::MovieClip&, S& s) { s.showWagonSprayBottle(); })
        .stopAndCall(24, &S::dropSprayDone);
    clip("Baby_KidaDissaper_711")
        .key(4, "spraySound")
        .at(14, [](rt::MovieClip&, S& s) { s.showBlueBottle(); })
        .key(21, "catJump")
        .key(44, "catJump")
        .stopAndCall(59, &S::cleanCatyDone);
    clip("Bab_Thumb__Step2_678").key(4, "superbSound").stopAndCall(24, &S::thumbUpAnimDone);
    clip("Baby_Thinking_N_Step2_713").count(12, 2, &S::thinkTomInfectDone);
    clip("Babyyeahforstep2_680").count(16, 3, &S::hurrayAnimDone);
    clip("Bab_Thumb__Step2_02_726").key(4, "superbSound").stopAndCall(19, &S::thumbAnimDone);
    clip("catjumpinfloor_658").key(8, "catJump").stopAndCall(13, &S::jumpFloorDone);
    // Unlike its neighbours this clip is not stopped at its last action, so jumpToSprayDone has to
    // move the holder on.
    clip("catjumpinNearPirrin_661").key(15, "catJump").call(28, &S::jumpToSprayDone);
    clip("stand_Moveherhead_662").stopAndCall(19, &S::headMoveAnimDone);
    clip("catjumpinBack_664").key(9, "catJump").stopAndCall(17, &S::jumpBackDone);
    clip("cat_Jumpncrashedtothewagon_665")
        .key(7, "catJump")
        .key(18, "catJump")
        .key(30, "trollySound")
        .key(44, "meowSound")
        .stopAndCall(50, &S::crashedWagonDone);
    clip("catjumpinBack_02_668").key(7, "catJump").key(20, "catJump").stopAndCall(28, &S::longBackJumpDone);
    // Sounds only: no action here stops this clip or reports its end to the scene.
    clip("stand_Irritatinganimation_669").key(2, "catNegSound").key(9, "catNegSound");
    clip("cat_JumpnProtectcage_673")
        .key(5, "catJump")
        .key(25, "catJump")
        .key(40, "catNegSound")
        .key(49, "catNegSound")
        .stopAndCall(61, &S::inPlantProtectDone);
    clip("catjumpinfloor_01_660").key(10, "catJump");

    // The level art's still clips (pictures switched by label, holders
    // moved by the scene): each rests until the scene moves it.
    for (const char* still : {"Baby_Step2", "Cat_Step2", "Cat2_Step2", "Cat3_Step2", "Cat4_Step2", "HintPictures_Step2",
                              "ThinkPictures_Step2", "HintHand_Step2", "Item_cloth_Step2"})
        classes.registerScript(still, 1, [](rt::MovieClip& c) { c.stop(); });

    // Display classes of the level.
    for (int frame : {1, 2})
        classes.registerScript("Gr_FoldingGardenWagon_728", frame, [](rt::MovieClip& c) {
            // With both flags off neither the wagon nor its parts take the pointer, so presses
            // reach what lies behind it.
            c.stop();
            c.setMouseEnabled(false);
            c.setMouseChildren(false);
        });
    // Inner parts stop being pointer targets, so a press lands on the clip as a whole.
    classes.registerScript("Mc_catstnd2_645", 1, [](rt::MovieClip& c) { c.setMouseChildren(false); });
    classes.registerScript("Mc_N_Book_382", 1, [](rt::MovieClip& c) {
        c.stop();
        c.setMouseChildren(false);
    });
    classes.registerScript("wateringcan1_218", 1, [](rt::MovieClip& c) {
        c.stop();
        c.setMouseChildren(false);
    });
    classes.registerScript("wateringcan1_218", 2, [](rt::MovieClip& c) {
        c.stop();
        // Frame 2 takes the can itself out of pointer input too. Frame 1 leaves this flag
        // untouched, so going back there does not switch it on again.
        c.setMouseEnabled(false);
        c.setMouseChildren(false);
    });
}

}  // namespace fennimar
