/*
 * Works through a queue of read jobs on one worker thread, which the first read starts. The mutex
 * guards the queue and the stop flag, the condition variable wakes the worker for either, and each
 * result travels back through its job's future. The font context is used by the worker alone, so
 * it needs no lock.
 */
#include "runtime/movie/MovieReader.h"

#include "runtime/core/FreedMemory.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/Typesetter.h"

#include <vector>

namespace rt {

MovieReader::~MovieReader() {
    {
        // Set under the mutex: otherwise the worker could test the flag, find it false and go to
        // sleep just after the wake-up was sent, and the join would never end.
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::future<ReadMovie> MovieReader::read(std::shared_ptr<const MovieSource> source, std::string path,
                                         MovieParseOptions options) {
    Job job{std::move(source), std::move(path), std::move(options), {}};
    // Taken before the job moves into the queue, since the promise then belongs to the worker.
    std::future<ReadMovie> read = job.done.get_future();
    {
        std::lock_guard guard(mutex_);
        queue_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
    return read;
}

void MovieReader::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked while it reads, so that read() can queue more jobs without waiting for this
        // one.
        lock.unlock();
        ReadMovie read = readOne(job);
        job.done.set_value(std::move(read));
        lock.lock();
    }
    lock.unlock();
    fonts_ = {};  // the context goes with the thread that used it
}

ReadMovie MovieReader::readOne(const Job& job) {
    if (!fonts_.context || fonts_.generation != Fonts::sharedGeneration()) fonts_ = Fonts::contextForThread();
    const Fonts::ThreadContext& fonts = fonts_;
    std::vector<std::shared_ptr<const Typesetter::Prepared>> layouts;
    MovieParseOptions options = job.options;
    options.measure = [&](std::string_view text, const TextStyle& style, double boxWidth) -> std::optional<TextExtent> {
        if (!fonts.text || !fonts.context) return std::nullopt;
        auto laidOut = Typesetter::prepare(fonts.context.get(), fonts.generation, text, style, boxWidth, 0, 0, 0);
        if (!laidOut) return std::nullopt;
        const TextExtent extent = laidOut->extent;
        layouts.push_back(std::move(laidOut));
        return extent;
    };
    ReadMovie read = readMovie(*job.source, job.path, options);
    Typesetter::shared().offer(std::move(layouts));
    // The files' JSON, several times their size, is gone: its pages go back.
    returnFreedMemory();
    return read;
}

}  // namespace rt
