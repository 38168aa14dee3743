/*
 * Puts a sum in front of an inner URL opener: open() draws the sum, asks it through ModalQuestions
 * and files the address under the ticket. When the question ends, ended() takes that entry out and
 * passes the address on if the label chosen is the right sum. Several gates can wait at once, each
 * with its own ticket, address and sum.
 */
#include "runtime/modal/UrlGate.h"

#include "runtime/services/TracedText.h"
#include "runtime/services/TracedUrlOpener.h"

#include <algorithm>

namespace rt {

namespace {

constexpr const char* kWhy = "For grown-ups: the answer opens a web page.";
constexpr std::uint32_t kNumberColour = 0x1565C0;
// The numbers added: from two to nine, so the sum is one of 4 to 18.
constexpr int kLeast = 2;
constexpr int kMost = 9;
// Keeps the gate's sums apart from the game's draws of the same seed.
constexpr std::uint64_t kSeedMix = 0x9E3779B97F4A7C15ULL;

const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Both ends are included: 2 to 9 gives index(8), hence the + 1.
int drawBetween(Random& random, int least, int most) {
    return least + static_cast<int>(random.index(static_cast<std::size_t>(most - least + 1)));
}

}  // namespace

// The draws come in a fixed order: two for the numbers, two for the wrong answers, three for the
// button order. Adding or reordering one changes the sums a given seed produces.
UrlGate::Sum UrlGate::drawSum(Random& random) {
    Sum s;
    s.a = drawBetween(random, kLeast, kMost);
    s.b = drawBetween(random, kLeast, kMost);
    const int right = s.answer();
    // Two wrong numbers near the right one (within three of it, never below
    // one), and the three in a random order.
    std::vector<int> near;
    for (int d = -3; d <= 3; ++d)
        if (d != 0 && right + d >= 1) near.push_back(right + d);
    std::vector<int> picked{right};
    for (int i = 0; i < 2; ++i) {
        const std::size_t k = random.index(near.size());
        picked.push_back(near[k]);
        // Taking the number out keeps the two wrong answers different. For 2 + 2 the candidates
        // are 1, 2, 3, 5, 6 and 7.
        near.erase(near.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (std::size_t i = 0; i < s.choices.size(); ++i) {
        const std::size_t k = random.index(picked.size());
        s.choices[i] = picked[k];
        picked.erase(picked.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return s;
}

std::string UrlGate::questionText(const Sum& sum) {
    // Numbers outside the word table are written in digits.
    auto word = [](int n) { return n >= 0 && n <= 9 ? std::string(kWords[n]) : std::to_string(n); };
    return "What is " + word(sum.a) + " plus " + word(sum.b) + "?";
}

UrlGate::UrlGate(std::unique_ptr<UrlOpener> inner, ModalQuestions& questions, Trace& trace, std::uint64_t seed,
                 Openable openable)
    : inner_(std::move(inner)), questions_(questions), trace_(trace), random_(seed ^ kSeedMix),
      openable_(std::move(openable)) {}

UrlGate::~UrlGate() { *alive_ = false; }

bool UrlGate::open(const std::string& url) {
    // With no `openable_` given, all addresses get the gate.
    if (openable_ && !openable_(url)) return inner_->open(url);
    const Sum sum = drawSum(random_);
    Question q;
    q.title = questionText(sum);
    q.message = kWhy;
    std::vector<std::string> words{TracedUrlOpener::addressText(url), traceQuoted(q.title)};
    for (const int n : sum.choices) {
        q.choices.push_back({std::to_string(n), {}, kNumberColour});
        words.push_back(traceQuoted(std::to_string(n)));
    }
    q.outsideCloses = true;
    trace_.emit("url", "gate " + traceJoin(words));
    std::weak_ptr<bool> alive = alive_;
    const auto ticket = questions_.ask(std::move(q), [this, alive](const QuestionEnd& end) {
        if (!alive.expired()) ended(end);
    });
    // The ticket is known only once ask() has returned, and ended() finds the address by it.
    asked_[ticket] = {url, sum};
    return true;
}

void UrlGate::ended(const QuestionEnd& end) {
    auto it = asked_.find(end.ticket);
    if (it == asked_.end()) return;
    const Asked asked = std::move(it->second);
    // The entry is gone before the opener runs, so the gate no longer counts as asked and a ticket
    // cannot open its page twice.
    asked_.erase(it);
    if (end.kind == QuestionEnd::Kind::Closed) {
        trace_.emit("url", "gate closed");
        return;
    }
    if (end.label != std::to_string(asked.sum.answer())) {
        trace_.emit("url", "gate wrong " + traceQuoted(end.label));
        return;
    }
    trace_.emit("url", "gate right");
    // The opener's result goes nowhere, as open() has long since returned true.
    inner_->open(asked.url);
}

bool UrlGate::isUp() const { return asked_.contains(questions_.currentTicket()); }

bool UrlGate::answer(bool right) {
    // The question up may belong to another asker of the shared queue; its ticket is then not in
    // the map.
    auto it = asked_.find(questions_.currentTicket());
    if (it == asked_.end()) return false;
    const auto& choices = it->second.sum.choices;
    const int want = it->second.sum.answer();
    // Goes through the same choice as a press. For 7 + 5 with buttons 10, 12, 13, right picks
    // index 1 and wrong picks index 0, the first that differs.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if ((choices[i] == want) == right) return questions_.choose(it->first, i);
    return false;
}

}  // namespace rt
