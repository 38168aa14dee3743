#pragma once

#include "kelvarn/KelvarnScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace fennimar {

// Gardening level 1, the planting quiz: three questions in a random order,
// each with an answer wheel of empty slots and four option cards dealt from
// its remaining answers and its distractors. A card's item is picked up by a
// press and put on the slot that waits for it (+100, the cards dealt anew);
// any other press sends it back by the return glide, and a returned item
// that is no answer of the question gets a cross sign. A finished wheel
// plays its closing animation, the answer and the happy heroine show for 90
// ticks, the cards leave and the next question comes; after the third the
// level-end box opens.
class Step1_Kelvarn : public KelvarnScene {
public:
    Step1_Kelvarn();

    void init() override;
    void onDown(rt::Event& event) override;
    void onEnter(rt::Event& event) override;

    void showQuestion();
    void setData();
    void showOption();
    void showSideOption();
    std::string getString();
    void attachDragObject();
    void onBabyClick();
    // Whether the item the named card shows is not an answer left in
    // question `question`.
    [[nodiscard]] bool showSign(const std::string& cardName, int question) const;
    void updateScoreBar() { gameScore += 100; }
    // Called by the inner wheel at the end of its closing animation.
    void showStaticAnswer();
    void callNext() {}

    // The fixed question data: answers in slot order, distractors, wheel frame.
    static const std::array<std::vector<std::string>, 3> kAnswers;
    static const std::array<std::vector<std::string>, 3> kDistractors;
    static constexpr std::array<int, 3> kWheelFrame{2, 3, 1};

    std::vector<int> randomQuest;
    int count = 0;
    int ansCount = 0;
    std::array<std::vector<std::string>, 3> answers;  // what is left to place
    std::vector<std::string> arr;
    std::vector<std::string> arr1;
    int rightCount = 0;
    std::vector<std::shared_ptr<rt::MovieClip>> opt;
    bool isWaiting = true;
    int waitingTime = 0;
    bool showAns = false;
    int wait2 = 0;
    std::array<int, 3> wrongCounter{0, 0, 0};

protected:
    void onMotionFinish() override;

private:
    [[nodiscard]] std::vector<std::shared_ptr<rt::MovieClip>> cards() const;
    [[nodiscard]] std::shared_ptr<rt::MovieClip> innerCircle() const;
    [[nodiscard]] std::shared_ptr<rt::MovieClip> pirrin() const;
    [[nodiscard]] std::shared_ptr<rt::MovieClip> sign(int n) const;
    void happyStep();
    void waitStep();
    void signStep();
    void completeQuestion();
    void endQuiz();
};

}  // namespace fennimar
