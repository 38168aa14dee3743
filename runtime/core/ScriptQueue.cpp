#include "runtime/core/ScriptQueue.h"

#include "runtime/display/Container.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Prefetch.h"

namespace rt {

namespace {
// How many entries ahead a flush starts loading a clip.
constexpr std::size_t kPrefetchAhead = 8;
}  // namespace

ScriptQueue::~ScriptQueue() {
    for (auto& e : entries_)
        if (e.clip) e.clip->queuedScripts_ = 0;
}

void ScriptQueue::queue(MovieClip& clip) {
    const auto start = static_cast<std::uint32_t>(chains_.size());
    for (const DisplayObject* o = &clip; o; o = o->parent()) chains_.push_back({o, o->removalEpoch()});
    entries_.push_back({&clip, clip.currentFrame(), clip.frameEntrySerial(), start,
                        static_cast<std::uint32_t>(chains_.size()) - start});
    ++clip.queuedScripts_;
}

void ScriptQueue::forget(MovieClip& clip) {
    for (std::size_t i = next_; i < entries_.size(); ++i)
        if (entries_[i].clip == &clip) entries_[i].clip = nullptr;
    clip.queuedScripts_ = 0;
}

void ScriptQueue::timelineRemoves(const DisplayObject& leaving) {
    if (!running_) return;
    const auto* c = leaving.asContainer();
    if (&leaving == running_ || (c && c->contains(running_))) running_->scriptsEnded_ = true;
}

void ScriptQueue::prefetchEntry(const Entry& e) const {
    // What stillValid() and the run read: the clip's owner count, playhead and
    // scripts, and the stamps of its recorded ancestors.
    if (!e.clip) return;
    prefetch::line(e.clip);
    prefetch::lines(e.clip->frameFieldsBegin(), e.clip->frameFieldsEnd());
    for (std::uint32_t i = 1; i < e.chainLength; ++i) prefetch::line(chains_[e.chainStart + i].object->kindField());
}

bool ScriptQueue::stillValid(const Entry& e) const {
    if (!e.clip || e.clip->scriptsEnded_) return false;
    if (e.clip->frameEntrySerial() != e.serial || e.clip->currentFrame() != e.frame) return false;
    // Walk the clip's ancestry now and compare it with the one recorded: any
    // removal on the way changed an epoch.
    const DisplayObject* o = e.clip;
    for (std::uint32_t i = 0; i < e.chainLength; ++i) {
        const Link& link = chains_[e.chainStart + i];
        if (o != link.object || o->removalEpoch() != link.epoch) return false;
        o = o->parent();
    }
    return true;
}

void ScriptQueue::flush() {
    if (flushing_) return;  // the running flush picks up what is queued meanwhile
    flushing_ = true;
    while (next_ < entries_.size()) {
        if (next_ + kPrefetchAhead < entries_.size()) prefetchEntry(entries_[next_ + kPrefetchAhead]);
        Entry e = entries_[next_++];
        if (!e.clip) continue;
        --e.clip->queuedScripts_;
        if (!stillValid(e)) continue;
        std::shared_ptr<DisplayObject> keep = e.clip->weak_from_this().lock();
        if (!keep) continue;
        running_ = e.clip;
        e.clip->runFrameScript(e.frame);
        running_ = nullptr;
    }
    entries_.clear();
    chains_.clear();
    next_ = 0;
    flushing_ = false;
}

}  // namespace rt
