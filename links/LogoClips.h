#pragma once

#include "runtime/display/MovieClip.h"

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The tomato portal logo: a completed click on its child `btnLogo` opens the
// main site of the tomato link handler. It leaves presses to what lies below.
class QVLogo_Brisvane : public rt::MovieClip {
public:
    QVLogo_Brisvane();
};

// The gardening portal logo: a click on `btnLogo` opens the franchise
// portal's home page itself.
class QVLogo_121 : public rt::MovieClip {
public:
    QVLogo_121();
};

// The gardening link clip: from its second frame on, a click anywhere on it
// opens the main site of the gardening link handler.
class linkk_291 : public rt::MovieClip {
public:
    linkk_291();
    void arm() { armed_ = true; }
    [[nodiscard]] bool armed() const { return armed_; }

private:
    bool armed_ = false;
};

// Registers the link clips' classes and frame scripts.
void registerLinksClasses(rt::ClassSpace& classes);

}  // namespace fennimar
