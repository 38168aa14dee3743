#pragma once

#include "kelvarn/KelvarnScene.h"

#include <memory>

namespace fennimar {

// Gardening level 3, the matching game: five garden things (seed, showel,
// water, fertilizer, sun) each go to their place "hit" + name. A thing is
// picked up by a press (its twin "D" + name follows the pointer) and put
// down by a press on a place: the right place takes it for good (+200, a
// star, Pirrin back to "normal"); a wrong one frees it at once, worsens
// Pirrin's mood one step and, when that place is empty, highlights the thing
// that belongs there, shows the wrong sign and the penalty popup and costs
// four seconds while more than five are left. With all five placed Pirrin
// laughs for 80 ticks on "endLaugh" and the level-end box opens.
class Step3_Kelvarn : public KelvarnScene {
public:
    Step3_Kelvarn();

    void init() override;
    void onDown(rt::Event& event) override;
    void onEnter(rt::Event& event) override;

    void attachDragObject();
    void checkAction();

    int rightobjectcounter = 0;
    std::shared_ptr<rt::MovieClip> rightMC;
    std::shared_ptr<rt::MovieClip> wrongMC;
    std::shared_ptr<rt::MovieClip> hintMC;

    static constexpr int kThings = 5;
    static constexpr int kPointsPerThing = 200;
    static constexpr int kPenaltySeconds = 4;
    static constexpr double kPopupX = 105.6;
    static constexpr double kPopupY = 4.35;

private:
    void wrongPlace(const std::shared_ptr<rt::MovieClip>& place);
    void moodStep();
    [[nodiscard]] std::string babyLabel() const;
};

}  // namespace fennimar
