#pragma once

#include "runtime/movie/MovieFormat.h"
#include "runtime/text/Fonts.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rt {

// Reads movies off the frame thread: a worker thread of its own reads,
// parses and checks each movie's files (readMovie), one movie after another
// in the order asked, and the frame thread then finishes it (finishMovie)
// and takes its symbols in.
//
// The worker touches only the movie's source and fonts of its own: the
// one-line texts it measures for their fit are laid out on its own Pango
// context (the same fonts, so the same measures), and those layouts are
// handed to the frame thread's typesetter (Typesetter::offer), which then
// does not lay them out again.
class MovieReader {
public:
    MovieReader() = default;
    // Waits for the movie in hand; those not begun are not read (their
    // futures tell a broken promise).
    ~MovieReader();
    MovieReader(const MovieReader&) = delete;
    MovieReader& operator=(const MovieReader&) = delete;

    // Starts reading the movie whose main file is `path` in `source`, with
    // `options` (the worker measures the texts: their `measure` is its own).
    [[nodiscard]] std::future<ReadMovie> read(std::shared_ptr<const MovieSource> source, std::string path,
                                              MovieParseOptions options = {});

private:
    struct Job {
        std::shared_ptr<const MovieSource> source;
        std::string path;
        MovieParseOptions options;
        std::promise<ReadMovie> done;
    };
    void run();
    ReadMovie readOne(const Job& job);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread worker_;
    Fonts::ThreadContext fonts_;  // the worker's own
};

}  // namespace rt
