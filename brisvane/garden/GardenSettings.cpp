/*
 * Builds the settings records from which the garden engine takes what differs between the levels.
 * A builder starts from the defaults in GardenSettings and assigns what its level states, so a
 * field it leaves out keeps its default. Levels 1, 2 and 6 share one builder with parameters, and
 * gardenSettings keeps the finished records and hands out references to them. The records point at
 * the document's own score slots and mute flags, so a write through them lands in the document.
 */
#include "brisvane/garden/GardenSettings.h"

#include "frame/brisvane/Brisvane.h"

namespace fennimar {

namespace {

GardenSettings level3() {
    // Left at the defaults here are the first request after 25 frames, the bonus of 4 per second
    // and the silent ambience.
    GardenSettings s;
    s.level = 3;
    s.startSeconds = 240;
    s.barWindow = 35;
    s.scoreSlot = &Brisvane::totalScore2;
    s.muteFlag = &Brisvane::isSoundStop3;
    s.startBaby = "baby";
    s.waitExempt = {"wantCatySpray"};
    // Apart from Dbaby, these twins come from a source that is switched off or blanked at the
    // pick, so one sent back could not be picked up again.
    s.neverSentBack = {"Dbaby", "Dcage1", "DbottleTom", "DbottleCat", "Dcat", "DEnvolepe", "DsaltPacket"};
    s.steppingObjects = {"cloth"};
    s.dropTestWithoutPick = true;
    s.wrongDropSecondPose = false;
    s.watchExtra = "playWithToy";
    s.bookPage = "3rd";
    return s;
}

GardenSettings level4() {
    GardenSettings s;
    s.level = 4;
    s.startSeconds = 300;
    s.barWindow = 15;
    s.scoreSlot = &Brisvane::totalScore3;
    s.muteFlag = &Brisvane::isSoundStop4;
    s.ambience = true;
    s.startBaby = "baby";
    s.waitExempt = {"clickHen"};
    s.neverSentBack = {"Dbaby", "Dcan", "DjuiceGlass", "DtommBox", "Dpen", "Dhen", "Dcultivator", "Dtrowel"};
    s.dropTestWithoutPick = false;
    s.wrongDropSecondPose = true;
    s.watchExtra = "watchR";
    s.cryExtra = "cryingMove";
    s.randomIdle = true;
    s.bookPage = "4th";
    return s;
}

GardenSettings level5() {
    GardenSettings s;
    s.level = 5;
    s.startSeconds = 300;
    s.barWindow = 15;
    s.scoreSlot = &Brisvane::totalScore4;
    s.muteFlag = &Brisvane::isSoundStop5;
    s.ambience = true;
    s.startBaby = "baby3";
    s.neverSentBack = {"Dbaby", "DinsecBott", "Dcan", "DblackPaper", "Dsalt", "Dbowl", "DcutTomma", "Dknife",
                       "Dpen", "Dcage", "Dtommato", "Dtoy", "Dhat", "Dcloth", "DstickBar"};
    s.dropTestWithoutPick = false;
    s.wrongDropSecondPose = true;
    s.watchExtra = "watchR";
    s.randomIdle = true;
    s.bookPage = "6th";
    return s;
}

// The kitchen scene of levels 1, 2 and 6: one clock, one bonus rate and one
// set of twins; the levels differ in the first request's delay, the bar's
// fill window, the score slot and the heroine who asks first.
GardenSettings sceneOne(int level, int firstRequestDelay, int barWindow, double* slot, const char* startBaby) {
    // muteFlag stays null and bookPage empty for these levels. Level 1 passes a delay of 15
    // frames, which is 0.6 seconds at 25 frames per second.
    GardenSettings s;
    s.level = level;
    s.startSeconds = 240;
    s.firstRequestDelay = firstRequestDelay;
    s.barWindow = barWindow;
    s.bonusPerSecond = 3;
    s.scoreSlot = slot;
    s.startBaby = startBaby;
    s.waitExempt = {"clickMeFrTomm", "pickMeFrWindow"};
    s.neverSentBack = {"Dbaby",       "Dbook",      "Dparrot",     "DwaterBeeBowl", "Dneedle",
                       "DfillJars",   "Dseeds",     "DEnvolepe",   "Dtommato",      "Dknife1",
                       "DcutTomma",   "DappleBott", "DcarrotBowl", "DcerelyBowl",   "DiceBowl",
                       "DSouceBottl", "DblackLid",  "Djug",        "DredTomJuice"};
    s.steppingObjects = {"basket1", "guava", "oilMc", "paperTray1"};
    s.dropTestWithoutPick = true;
    s.wrongDropSecondPose = true;
    s.moodSecondPose = true;
    s.pressEndsWithGame = true;
    return s;
}

}  // namespace

// The records are built together on the first call and live until the program ends, so a scene can
// hold the reference. Slot numbers do not follow level numbers: level 2 scores into totalScore5.
const GardenSettings& gardenSettings(int level) {
    static const GardenSettings l1 = sceneOne(1, 15, 30, &Brisvane::totalScore1, "baby");
    static const GardenSettings l2 = sceneOne(2, 25, 50, &Brisvane::totalScore5, "baby1");
    static const GardenSettings l3 = level3();
    static const GardenSettings l4 = level4();
    static const GardenSettings l5 = level5();
    static const GardenSettings l6 = sceneOne(6, 25, 40, &Brisvane::totalScore6, "baby");
    switch (level) {
        case 1: return l1;
        case 2: return l2;
        case 4: return l4;
        case 5: return l5;
        case 6: return l6;
        default: return l3;
    }
}

}  // namespace fennimar
