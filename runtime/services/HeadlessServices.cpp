/*
 * Implements test doubles for sound, dialogs and connectivity that change state only when called.
 * In the mixer, a handle counts as playing for as long as its voice is in the map: play() adds it,
 * and stop(), stopAll() or advance() takes it out. The dialog keeps one pending answer, which
 * answer(), close() or fail() uses up. The connectivity monitor keeps its listener across reports.
 */
#include "runtime/services/HeadlessServices.h"

#include "runtime/timeline/ClassSpace.h"

#include <algorithm>

namespace rt {

double HeadlessSoundMixer::lengthOf(const std::string& sound) const {
    if (library_) {
        // Nothing is decoded here: a file's sound lasts as long as its tone.
        if (const auto* def = library_->sound(sound); def && def->tone.seconds() > 0) return def->tone.seconds();
    }
    return 1.0;
}

int HeadlessSoundMixer::freeSlot() const {
    // Takes the lowest number no voice holds: with slots 0 and 2 in use it returns 1.
    for (int slot = 0;; ++slot) {
        bool used = false;
        for (const auto& [h, v] : voices_) used = used || v.slot == slot;
        if (!used) return slot;
    }
}

ChannelHandle HeadlessSoundMixer::play(const std::string& sound, int repeats, double volume) {
    if (library_ && !library_->sound(sound)) {
        // A refused play is still logged, with the repeats as asked and no handle used up.
        record({"play", sound, repeats, volume, kNoChannel});
        return kNoChannel;
    }
    const ChannelHandle h = ++next_;
    const int times = std::max(1, repeats);
    // A 2 s tone with 3 repeats gets a length of 6 s; zero or negative repeats count as one.
    voices_.emplace(h, Voice{sound, volume, lengthOf(sound) * times, 0, freeSlot()});
    record({"play", sound, times, volume, h});
    return h;
}

void HeadlessSoundMixer::stop(ChannelHandle channel) {
    auto it = voices_.find(channel);
    // Logged before the erase, while the name can still be read; an ended handle logs an empty
    // name.
    record({"stop", it != voices_.end() ? it->second.sound : std::string(), 0, 0, channel});
    if (it != voices_.end()) voices_.erase(it);
}

void HeadlessSoundMixer::setVolume(ChannelHandle channel, double volume) {
    auto it = voices_.find(channel);
    record({"volume", it != voices_.end() ? it->second.sound : std::string(), 0, volume, channel});
    if (it != voices_.end()) it->second.volume = volume;
}

bool HeadlessSoundMixer::isPlaying(ChannelHandle channel) const { return voices_.count(channel) > 0; }

double HeadlessSoundMixer::position(ChannelHandle channel) const {
    auto it = voices_.find(channel);
    return it == voices_.end() ? 0.0 : it->second.elapsed;
}

void HeadlessSoundMixer::stopAll() {
    record({"stopAll", {}, 0, 0, kNoChannel});
    voices_.clear();
}

void HeadlessSoundMixer::advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        it->second.elapsed += seconds;
        // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1.0, yet must end
        // a 1 s sound on the tenth.
        if (it->second.elapsed >= it->second.length - 1e-9)
            it = voices_.erase(it);
        else
            ++it;
    }
}

std::vector<std::pair<std::string, double>> HeadlessSoundMixer::playing() const {
    std::vector<std::pair<std::string, double>> out;
    // Handles only rise and the map is sorted by them, so the list runs in starting order.
    for (const auto& [h, v] : voices_) out.emplace_back(v.sound, v.volume);
    return out;
}

std::optional<double> HeadlessSoundMixer::volumeOf(ChannelHandle channel) const {
    auto it = voices_.find(channel);
    if (it == voices_.end()) return std::nullopt;
    return it->second.volume;
}

int HeadlessSoundMixer::slotOf(ChannelHandle channel) const {
    auto it = voices_.find(channel);
    return it == voices_.end() ? -1 : it->second.slot;
}

void ScriptedDialog::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                          Answer answer) {
    if (recording) shown.push_back({title, message, buttons});
    pending_ = std::move(answer);
    buttons_ = buttons;
}

bool ScriptedDialog::answer(const std::string& label) {
    if (!pending_) return false;
    if (std::find(buttons_.begin(), buttons_.end(), label) == buttons_.end()) return false;
    // Emptied before the call, so the callback may show a new dialog without its answer being
    // cleared afterwards.
    auto fn = std::move(pending_);
    pending_ = nullptr;
    fn(DialogEnd{DialogEnd::Kind::Pressed, label});
    return true;
}

bool ScriptedDialog::close() {
    if (!pending_) return false;
    auto fn = std::move(pending_);
    pending_ = nullptr;
    fn(DialogEnd{DialogEnd::Kind::Closed, {}});
    return true;
}

bool ScriptedDialog::fail(const std::string& why) {
    if (!pending_) return false;
    auto fn = std::move(pending_);
    pending_ = nullptr;
    fn(DialogEnd{DialogEnd::Kind::Failed, why});
    return true;
}

bool ManualConnectivity::start(const std::string& probeUrl, Listener listener) {
    // A failed start leaves the earlier listener, probe and running flag as they were.
    if (failStart) return false;
    probe = probeUrl;
    listener_ = std::move(listener);
    running = true;
    return true;
}

void ManualConnectivity::report(bool available) {
    if (listener_) {
        // Calls a copy, since the listener may call stop() or start() and so replace the stored
        // function while it runs.
        auto fn = listener_;
        fn(available);
    }
}

}  // namespace rt
