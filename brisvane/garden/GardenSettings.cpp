#include "brisvane/garden/GardenSettings.h"

#include "frame/brisvane/Brisvane.h"

namespace fennimar {

namespace {

GardenSettings level3() {
    GardenSettings s;
    s.level = 3;
    s.startSeconds = 240;
    s.barWindow = 35;
    s.scoreSlot = &Brisvane::totalScore2;
    s.muteFlag = &Brisvane::isSoundStop3;
    s.startBaby = "baby";
    s.waitExempt = {"wantCatySpray"};
    s.neverSentBack = {"Dbaby", "Dcage1", "DbottleTom", "DbottleCat", "Dcat", "DEnvolepe", "DsaltPacket"};
    s.steppingObject = "cloth";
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

}  // namespace

const GardenSettings& gardenSettings(int level) {
    static const GardenSettings l3 = level3();
    static const GardenSettings l4 = level4();
    static const GardenSettings l5 = level5();
    if (level == 4) return l4;
    if (level == 5) return l5;
    return l3;
}

}  // namespace fennimar
