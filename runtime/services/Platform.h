#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rt {

// Opens a web address in the system browser; false when the platform refuses.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

// How a native dialog ended: a button was pressed, the box was closed without
// one, or it could not be shown at all.
struct DialogEnd {
    enum class Kind : std::uint8_t { Pressed, Closed, Failed };
    Kind kind = Kind::Pressed;
    std::string label;  // Pressed: the button's label; Failed: why

    [[nodiscard]] bool pressed(const std::string& button) const { return kind == Kind::Pressed && label == button; }
};

// A native modal yes/no dialog. Its end (the label pressed, or that none was)
// arrives later, between frames, and always arrives once.
class NativeDialog {
public:
    using Answer = std::function<void(const DialogEnd& end)>;
    virtual ~NativeDialog() = default;
    [[nodiscard]] virtual bool isSupported() const = 0;
    virtual void show(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons, Answer answer) = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    [[nodiscard]] virtual bool isSupported() const = 0;
    virtual void createTracker(const std::string& trackingId) = 0;
    virtual void trackScreen(const std::string& name) = 0;
};

// Reports whether a probe address can be reached; notices come between frames.
class ConnectivityMonitor {
public:
    using Listener = std::function<void(bool available)>;
    virtual ~ConnectivityMonitor() = default;
    // May fail (false) when the platform has no monitor.
    virtual bool start(const std::string& probeUrl, Listener listener) = 0;
    virtual void stop() = 0;
};

// App lifecycle.
class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    virtual void keepAwake(bool on) = 0;
    virtual void quit() = 0;
    [[nodiscard]] virtual bool quitRequested() const = 0;
};

enum class Orientation : std::uint8_t { Default, RotatedLeft, RotatedRight, UpsideDown, Unknown };

// What the app may ask of the device.
class Device {
public:
    virtual ~Device() = default;
    [[nodiscard]] virtual std::string cpuArchitecture() const = 0;  // "x86", "ARM"
    [[nodiscard]] virtual std::string osString() const = 0;
    [[nodiscard]] virtual Orientation orientation() const = 0;
};

}  // namespace rt
