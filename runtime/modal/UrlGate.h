#pragma once

#include "runtime/core/Random.h"
#include "runtime/core/Trace.h"
#include "runtime/modal/ModalQuestions.h"
#include "runtime/services/Platform.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {

// A grown-up's gate before any web page: a URL opener that first asks, over
// the stage, a sum of two numbers written out in words ("What is seven plus
// five?") with three number buttons, which a small child who cannot read
// cannot answer. Only the right number sends the address on to the opener
// below; a wrong number, the back key or a click outside the card closes
// the gate and leaves the app as it was. The sums come from a random source
// of the gate's own, seeded by the run's seed, so a run repeats.
//
// open() returns at once: true when the gate is up for the address (the
// page opens later, if at all), or what the opener below says of an address
// it would refuse anyway (`openable` false), which gets no gate. Traced:
//   url gate <address> "<question>" "<number>" "<number>" "<number>"
//   url gate right / url gate wrong "<number>" / url gate closed
class UrlGate final : public UrlOpener {
public:
    using Openable = std::function<bool(const std::string& url)>;

    // A sum and its three choices, the right one among them.
    struct Sum {
        int a = 0, b = 0;
        std::array<int, 3> choices{};
        [[nodiscard]] int answer() const { return a + b; }
    };
    [[nodiscard]] static Sum drawSum(Random& random);
    // "What is seven plus five?"
    [[nodiscard]] static std::string questionText(const Sum& sum);

    UrlGate(std::unique_ptr<UrlOpener> inner, ModalQuestions& questions, Trace& trace, std::uint64_t seed,
            Openable openable = {});
    ~UrlGate() override;
    UrlGate(const UrlGate&) = delete;
    UrlGate& operator=(const UrlGate&) = delete;

    bool open(const std::string& url) override;
    [[nodiscard]] UrlOpener& inner() { return *inner_; }

    // Whether the question up is one of this gate's.
    [[nodiscard]] bool isUp() const;
    // Answers the gate up right or wrong (a script's); false when none is up.
    bool answer(bool right);

private:
    struct Asked {
        std::string url;
        Sum sum;
    };
    void ended(const QuestionEnd& end);

    std::unique_ptr<UrlOpener> inner_;
    ModalQuestions& questions_;
    Trace& trace_;
    Random random_;
    Openable openable_;
    std::map<ModalQuestions::Ticket, Asked> asked_;
    // Gone with the gate: an end told after it would go nowhere.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
