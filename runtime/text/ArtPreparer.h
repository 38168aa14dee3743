#pragma once

#include "runtime/text/Fonts.h"
#include "runtime/text/Typesetter.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <variant>
#include <vector>

namespace rt {

// A text as the typesetter will be asked to draw it.
struct TextToPrepare {
    std::string text;
    TextStyle style;
    double boxWidth = 0, boxHeight = 0;
    double scale = 1;
    std::uint32_t colour = 0;
};
// A picture of the emoji font at the pixel height it will be drawn at.
struct PictureToPrepare {
    std::string picture;
    int pixelHeight = 0;
};
using ArtToPrepare = std::variant<TextToPrepare, PictureToPrepare>;

// What an item asks for: two items with the same key make the same thing.
[[nodiscard]] std::string keyOf(const ArtToPrepare& item);

// Lays out texts and draws pictures ahead of their first paint, on a worker
// thread with a Pango context of its own, and hands them to the frame
// thread's caches (Typesetter::offer, PictureArt::offer) as it goes.
//
// Each batch is made in the order given, the most wanted first, until it has
// filled half of a cache's budget (images or layouts): the rest of that kind
// is left for the paint that needs it, so preparing never pushes out much of
// what the screen in view uses. What was prepared once is not made again.
// The worker starts with the first batch and stops with the preparer, after
// the item in hand.
class ArtPreparer {
public:
    ArtPreparer() = default;
    ~ArtPreparer();
    ArtPreparer(const ArtPreparer&) = delete;
    ArtPreparer& operator=(const ArtPreparer&) = delete;

    // Queues a batch; the future is ready once its items are handed over
    // (or skipped), so a caller can wait for a screen's own.
    std::shared_future<void> prepare(std::vector<ArtToPrepare> items);
    // Waits until every batch queued so far is handed over.
    void finish();

    // Items made and handed over so far.
    [[nodiscard]] std::uint64_t prepared() const;

private:
    struct Batch {
        std::vector<ArtToPrepare> items;
        std::promise<void> done;
    };
    void run();
    void prepareBatch(Batch& batch);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queue_;
    bool busy_ = false;
    std::atomic<bool> stopping_{false};
    std::uint64_t prepared_ = 0;
    std::thread worker_;

    // The worker's own.
    Fonts::ThreadContext fonts_;
    std::unordered_set<std::string> done_;
};

}  // namespace rt
