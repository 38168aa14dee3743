/*
 * Makes images of texts and pictures on one worker thread and offers them to the shared caches.
 * prepare() queues a batch and starts the worker if there is none; run() takes batches in order
 * and lets prepareBatch() work with the lock released. The mutex guards the queue, the busy flag
 * and the count, while the fonts and the set of finished keys belong to the worker and need no
 * lock.
 */
#include "runtime/text/ArtPreparer.h"

#include "runtime/core/FreedMemory.h"
#include "runtime/text/GlyphImages.h"
#include "runtime/text/PictureArt.h"

namespace rt {

// The first letter keeps the two kinds apart, and the free text comes last, so a separator inside
// it cannot be mistaken for a field's end. A picture "x" at height 32 gives "p32|x".
std::string keyOf(const ArtToPrepare& item) {
    std::string key;
    if (const auto* t = std::get_if<TextToPrepare>(&item)) {
        key += 't';
        key += std::to_string(t->style.fontSize);
        key += t->style.bold ? 'b' : 'r';
        key += static_cast<char>('0' + static_cast<int>(t->style.align));
        key += t->style.wrap ? 'w' : 'n';
        key += std::to_string(t->boxWidth);
        key += ',';
        key += std::to_string(t->boxHeight);
        key += ',';
        key += std::to_string(t->scale);
        key += ',';
        key += std::to_string(t->colour);
        key += '|';
        key += t->text;
        return key;
    }
    const auto& p = std::get<PictureToPrepare>(item);
    key += 'p';
    key += std::to_string(p.pixelHeight);
    key += '|';
    key += p.picture;
    return key;
}

namespace {

// Pictures drawn between two releases of Cairo's glyph images.
constexpr std::size_t kPicturesAGlyphRelease = 16;

std::size_t bytesOf(const std::shared_ptr<const RenderedImage>& image) { return image ? image->pixels.size() : 0; }

// Art made ahead is handed over packed: until the screen that shows it comes
// up it costs a tenth of its pixels, and its first draw unpacks it.
void packForHandover(std::shared_ptr<const RenderedImage>& image, std::shared_ptr<const PackedImage>& packed) {
    if (!image) return;
    packed = PackedImage::pack(*image);
    // If packing yields nothing, the plain image stays and is handed over instead.
    if (packed) image.reset();
}

}  // namespace

ArtPreparer::~ArtPreparer() {
    {
        // Set under the lock, so the worker cannot miss the wake-up between testing the flag and
        // going to sleep.
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::shared_future<void> ArtPreparer::prepare(std::vector<ArtToPrepare> items) {
    Batch batch;
    batch.items = std::move(items);
    // Taken before the batch moves into the queue, where the worker may claim it at once.
    std::shared_future<void> ready = batch.done.get_future().share();
    {
        std::lock_guard guard(mutex_);
        queue_.push_back(std::move(batch));
        // Checked under the lock, so two callers cannot both start a worker.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
    return ready;
}

void ArtPreparer::finish() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the batch in hand has already left it. Without a worker
    // nothing was ever queued, and the wait ends at once.
    changed_.wait(lock, [this] { return (queue_.empty() && !busy_) || !worker_.joinable(); });
}

std::uint64_t ArtPreparer::prepared() const {
    std::lock_guard guard(mutex_);
    return prepared_;
}

void ArtPreparer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Batch batch = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the removal, so finish() never sees an empty queue and an
        // idle worker while a batch is in hand.
        busy_ = true;
        lock.unlock();
        prepareBatch(batch);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
    fonts_ = {};  // the context goes with the thread that used it
}

void ArtPreparer::prepareBatch(Batch& batch) {
    // A context is kept between batches until the shared font set has a new generation.
    if (!fonts_.context || fonts_.generation != Fonts::sharedGeneration()) fonts_ = Fonts::contextForThread();
    Typesetter& typesetter = Typesetter::shared();
    PictureArt& pictures = PictureArt::shared();
    std::size_t textBytes = 0, layouts = 0, pictureBytes = 0, pictureCount = 0;
    // A kind without a font counts as full from the start, so its items are passed over.
    bool textsFull = !fonts_.text, picturesFull = !fonts_.pictures;
    // The stop flag is atomic because it is read here without the lock.
    for (std::size_t i = 0; i < batch.items.size() && !stopping_; ++i) {
        const ArtToPrepare& item = batch.items[i];
        std::string key = keyOf(item);
        if (done_.contains(key)) continue;
        if (const auto* t = std::get_if<TextToPrepare>(&item)) {
            if (textsFull || !fonts_.context) continue;
            auto made = Typesetter::prepare(fonts_.context.get(), fonts_.generation, t->text, t->style, t->boxWidth,
                                            t->boxHeight, t->scale, t->colour);
            if (!made) continue;
            // The first item that does not fit ends its kind for this batch, even if a later one
            // is smaller: with room for 100 bytes and 90 used, one of 20 is dropped and one of 5
            // after it is not tried. The other kind goes on.
            if (textBytes + bytesOf(made->image) > Typesetter::kBudgetBytes / 2 ||
                layouts + 1 > Typesetter::kMaxLayouts / 2) {
                textsFull = true;
                continue;
            }
            // Counted before packing, which lets go of the image and would leave a size of zero.
            textBytes += bytesOf(made->image);
            ++layouts;
            packForHandover(made->image, made->packed);
            typesetter.offer({std::move(made)});
        } else {
            const auto& p = std::get<PictureToPrepare>(item);
            if (picturesFull || !fonts_.context) continue;
            auto made = PictureArt::prepare(fonts_.context.get(), fonts_.generation, fonts_.pictures, p.picture,
                                            p.pixelHeight);
            if (pictureBytes + bytesOf(made->image) > PictureArt::kBudgetBytes / 2) {
                picturesFull = true;
                continue;
            }
            pictureBytes += bytesOf(made->image);
            packForHandover(made->image, made->packed);
            pictures.offer({std::move(made)});
            // Cairo's own copy of each picture's glyph goes, a few at a time.
            if (++pictureCount % kPicturesAGlyphRelease == 0) releaseUnusedGlyphImages();
        }
        // Reached only by items handed over; those skipped keep no key, so a later batch, whose
        // totals start at zero, can try them again.
        done_.insert(std::move(key));
        std::lock_guard guard(mutex_);
        ++prepared_;
    }
    // Comes before the clean-up, so a caller waiting on the future is not held up by it; finish()
    // does wait for it.
    batch.done.set_value();
    // Then what making it left behind goes: Cairo's glyph copies, and the
    // pages of the batch's surfaces and unpacked images.
    releaseUnusedGlyphImages();
    returnFreedMemory();
}

}  // namespace rt
