#pragma once

#include "kelvarn/KelvarnRequestScene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fennimar {

// Gardening level 4, the basket: Pirrin asks through her thought bubble for
// three brinjals, five tomatoes and five roses, each from its own bucket one
// piece at a time, and last for the card; between two series she asks for
// her toy or her milk bottle, drawn at random. Given pieces go into the
// basket in a short animation; the toy and the bottle she uses in a longer
// one and they come back to their places. After the card she laughs, then
// the level-end box opens; its Next ends the gardening game.
class Step4_Kelvarn : public KelvarnRequestScene {
public:
    Step4_Kelvarn();

    // Callbacks of the level's clips.
    // One more piece of that kind shows in the basket (+100).
    void brinjalShow();
    void tomatoShow();
    void roseShow();
    // The end of a put animation: the series goes on, the next interlude is
    // drawn, or after the card the closing laugh starts.
    void callNext();
    // The end of an interlude: the next series follows from the basket.
    void afterSpecialAct();

    // Pieces of the current series already in the basket.
    int itemCount = 0;
    // The interludes not drawn yet.
    std::vector<std::string> specialAct{"giveTeddy", "giveMilk"};
    bool isPutting = false;
    // Passes of the drinking and the toy clips.
    int milkCount = 0;
    int teddyCount = 0;

    static constexpr int kBrinjals = 3;
    static constexpr int kTomatoes = 5;
    static constexpr int kRoses = 5;

protected:
    void decideFirstAction() override;
    void pickUps() override;
    bool dropTests() override;
    void glideBack() override;
    void happyRule() override;
    [[nodiscard]] bool happyDue() const override;
    void everyTick() override;
    void whilePaused() override;

private:
    [[nodiscard]] std::shared_ptr<rt::MovieClip> part(std::string_view name) const;
    [[nodiscard]] bool shows(std::string_view name) const;
    [[nodiscard]] std::string babyLabel() const;
    void babyTo(std::string_view label);
    void closeBubble();
    // A put into the basket or an interlude, by Pirrin's label.
    void put(std::string_view label);
    void interlude(std::string_view label);
    void showInBasket(const std::string& stem);
    void drawInterlude();
    void startClosingLaugh();
};

}  // namespace fennimar
