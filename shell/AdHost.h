#pragma once

namespace fennimar {

// What the ad manager asks of the shell that holds it.
class AdHost {
public:
    virtual ~AdHost() = default;
    virtual void callPause() = 0;
    virtual void callUnPause() = 0;
    // A reward was earned: unpause the game and unlock its level.
    virtual void takeFree() = 0;
    virtual void setAdComplete(bool on) = 0;
    [[nodiscard]] virtual bool adComplete() const = 0;
};

}  // namespace fennimar
