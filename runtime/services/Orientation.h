#pragma once

#include "runtime/services/Platform.h"

#include <functional>
#include <memory>

namespace rt {

// A coming change of the device orientation; a listener may refuse it.
struct OrientationChange {
    Orientation before = Orientation::Default;
    Orientation after = Orientation::Default;
    void refuse() { refused_ = true; }
    [[nodiscard]] bool refused() const { return refused_; }

private:
    bool refused_ = false;
};

// The device orientation and the notices sent before it changes.
class OrientationService {
public:
    using Listener = std::function<void(OrientationChange&)>;
    using ListenerId = std::uint64_t;
    virtual ~OrientationService() = default;
    [[nodiscard]] virtual Orientation orientation() const = 0;
    virtual ListenerId addChangingListener(Listener listener) = 0;
    virtual void removeChangingListener(ListenerId id) = 0;
    [[nodiscard]] virtual std::size_t changingListeners() const = 0;
};

}  // namespace rt
