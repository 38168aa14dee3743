#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace rt {

class DisplayObject;

enum class EventType : std::uint8_t {
    Press,        // pointer down
    Release,      // pointer up
    Click,        // press and release on the same target
    Move,         // pointer moved over the target
    Out,          // pointer left the target
    EnterFrame,   // once per displayed frame, to every live listener
    Activate,     // the app came to the foreground
    Deactivate,   // the app lost the foreground
    KeyDown,      // a key; the back key has its own code
    AddedToStage,
    RemovedFromStage,
};

[[nodiscard]] std::string_view eventTypeName(EventType type);

[[nodiscard]] constexpr bool bubbles(EventType type) {
    return type == EventType::Press || type == EventType::Release || type == EventType::Click ||
           type == EventType::Move || type == EventType::Out || type == EventType::KeyDown;
}

enum class Key : std::int32_t {
    None = 0,
    Back = 0x01000000,  // the hardware back key (Escape and Backspace on a desktop)
    Menu,
    Enter,
    Space,
    Other,
};

// An event in flight. `target` is where it was aimed; `currentTarget` is the
// object whose listeners are running now.
struct Event {
    explicit Event(EventType t) : type(t) {}

    EventType type;
    std::shared_ptr<DisplayObject> target;
    DisplayObject* currentTarget = nullptr;
    double stageX = 0;
    double stageY = 0;
    Key key = Key::None;

    void stopPropagation() { propagationStopped_ = true; }
    [[nodiscard]] bool propagationStopped() const { return propagationStopped_; }
    void preventDefault() { defaultPrevented_ = true; }
    [[nodiscard]] bool defaultPrevented() const { return defaultPrevented_; }

private:
    bool propagationStopped_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace rt
