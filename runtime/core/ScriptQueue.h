#pragma once

#include <cstdint>
#include <vector>

namespace rt {

class MovieClip;
class DisplayObject;

// Frame scripts waiting to run. A script runs at the next flush, in the order
// queued, and only if its clip is still alive, has not left the tree it was in
// (neither it nor any ancestor was removed from its parent since), and has not
// entered another frame since.
class ScriptQueue {
public:
    ScriptQueue() = default;
    ScriptQueue(const ScriptQueue&) = delete;
    ScriptQueue& operator=(const ScriptQueue&) = delete;
    ~ScriptQueue();

    void queue(MovieClip& clip);
    // Runs everything queued, including what is queued meanwhile.
    void flush();
    // Drops the entries of a clip that is being destroyed.
    void forget(MovieClip& clip);
    // A timeline is about to remove `leaving` from its parent. When that takes
    // the clip whose script is running out of the tree, the rest of that
    // script still runs, and nothing else of that clip does.
    void timelineRemoves(const DisplayObject& leaving);
    [[nodiscard]] std::size_t pending() const { return entries_.size() - next_; }

private:
    struct Link {
        const DisplayObject* object;
        std::uint64_t epoch;
    };
    struct Entry {
        MovieClip* clip;
        int frame;
        std::uint64_t serial;
        std::uint32_t chainStart;
        std::uint32_t chainLength;
    };
    [[nodiscard]] bool stillValid(const Entry& e) const;
    void prefetchEntry(const Entry& e) const;

    std::vector<Entry> entries_;
    std::vector<Link> chains_;
    std::size_t next_ = 0;
    bool flushing_ = false;
    MovieClip* running_ = nullptr;  // the clip whose script runs now
};

}  // namespace rt
