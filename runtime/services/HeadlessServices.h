#pragma once

#include "runtime/services/Platform.h"
#include "runtime/services/SoundMixer.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class ClassSpace;

// A mixer without a device: it keeps time by advance() and ends each sound
// after its length (the library's tone length, also for a file that has a
// tone, and 1 s for a file without one) times its repeats. Every call is
// recorded, until setRecording(false): it is also the mixer of a window
// without a sound device, where nothing reads the record.
class HeadlessSoundMixer final : public SoundMixer {
public:
    struct Call {
        std::string op;  // "play", "stop", "volume", "stopAll"
        std::string sound;
        int repeats = 0;
        double volume = 0;
        ChannelHandle channel = kNoChannel;
    };
    explicit HeadlessSoundMixer(const ClassSpace* library = nullptr) : library_(library) {}
    void setLibrary(const ClassSpace* library) { library_ = library; }

    ChannelHandle play(const std::string& sound, int repeats, double volume) override;
    void stop(ChannelHandle channel) override;
    void setVolume(ChannelHandle channel, double volume) override;
    [[nodiscard]] bool isPlaying(ChannelHandle channel) const override;
    [[nodiscard]] double position(ChannelHandle channel) const override;
    void stopAll() override;
    void advance(double seconds) override;

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    void setRecording(bool on) { recording_ = on; }
    // The sounds playing now, by name, with their volumes.
    [[nodiscard]] std::vector<std::pair<std::string, double>> playing() const;
    [[nodiscard]] std::optional<double> volumeOf(ChannelHandle channel) const;
    // The mixer slot (like a device channel number) a handle plays on; slots are reused.
    [[nodiscard]] int slotOf(ChannelHandle channel) const;

private:
    struct Voice {
        std::string sound;
        double volume;
        double length;   // seconds, all repeats
        double elapsed = 0;
        int slot;
    };
    [[nodiscard]] double lengthOf(const std::string& sound) const;
    int freeSlot() const;
    void record(Call call) {
        if (recording_) calls_.push_back(std::move(call));
    }

    const ClassSpace* library_;
    ChannelHandle next_ = 0;
    std::map<ChannelHandle, Voice> voices_;
    std::vector<Call> calls_;
    bool recording_ = true;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override {
        if (recording) opened.push_back(url);
        return accept;
    }
    std::vector<std::string> opened;
    bool accept = true;
    bool recording = true;
};

// Holds the open dialog until a test (or a script) answers it.
class ScriptedDialog final : public NativeDialog {
public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
    };
    [[nodiscard]] bool isSupported() const override { return supported; }
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              Answer answer) override;
    [[nodiscard]] bool isOpen() const { return static_cast<bool>(pending_); }
    // Presses a button of the open dialog; false if none is open or no such button.
    bool answer(const std::string& label);
    // Closes the open dialog without a button; false if none is open.
    bool close();
    // Reports the open dialog as one that could not be shown; false if none is open.
    bool fail(const std::string& why);

    bool supported = true;
    bool recording = true;
    std::vector<Shown> shown;

private:
    Answer pending_;
    std::vector<std::string> buttons_;
};

class RecordingAnalytics final : public Analytics {
public:
    [[nodiscard]] bool isSupported() const override { return supported; }
    void createTracker(const std::string& trackingId) override {
        if (recording) trackers.push_back(trackingId);
    }
    void trackScreen(const std::string& name) override {
        if (recording) screens.push_back(name);
    }
    bool supported = true;
    bool recording = true;
    std::vector<std::string> trackers;
    std::vector<std::string> screens;
};

// Reports only what a test tells it to.
class ManualConnectivity final : public ConnectivityMonitor {
public:
    bool start(const std::string& probeUrl, Listener listener) override;
    void stop() override { listener_ = nullptr; running = false; }
    // Delivers a status notice to the listener, if one is attached.
    void report(bool available);
    bool failStart = false;
    bool running = false;
    std::string probe;

private:
    Listener listener_;
};

class RecordingLifecycle final : public Lifecycle {
public:
    void keepAwake(bool on) override { awake = on; }
    void quit() override { quits++; }
    [[nodiscard]] bool quitRequested() const override { return quits > 0; }
    bool awake = false;
    int quits = 0;
};

class FixedDevice final : public Device {
public:
    [[nodiscard]] std::string cpuArchitecture() const override { return architecture; }
    [[nodiscard]] std::string osString() const override { return os; }
    [[nodiscard]] Orientation orientation() const override { return current; }
    std::string architecture = "x86";
    std::string os = "Linux";
    Orientation current = Orientation::Default;
};

}  // namespace rt
