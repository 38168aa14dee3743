#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct FrameLabel {
    int frame = 1;
    std::string name;
};

// The properties a keyframe gives a timeline child from its frame on, until
// the next keyframe of that child.
struct Keyframe {
    int frame = 1;
    DisplayObject::TimelineProperties properties;
};

// One child of a symbol's timeline, present on frames [firstFrame, lastFrame].
struct Placement {
    enum class Kind : std::uint8_t { Symbol, Shape, Text, Image, Picture };
    Kind kind = Kind::Symbol;
    std::string name;            // instance name; empty: "instance" plus a number
    int firstFrame = 1;
    int lastFrame = 1;
    std::vector<Keyframe> keyframes;  // sorted, the first at firstFrame

    // Kind::Symbol
    std::string symbol;
    // Kind::Shape
    std::vector<ShapeItem> shapes;
    // Kind::Text
    std::string text;
    double fontSize = 16;
    std::uint32_t textColor = 0x000000;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double boxWidth = 100, boxHeight = 20;
    bool wrap = false;
    // Kind::Image
    std::string imageFile;
    double imageWidth = 0, imageHeight = 0;
    // Kind::Picture
    std::string picture;
    double pictureSize = 48;
    std::string caption;

    // Input flags of the instance.
    std::optional<bool> mouseEnabled;
    std::optional<bool> mouseChildren;
    std::optional<bool> buttonMode;
    std::vector<GlowFilter> filters;

    [[nodiscard]] bool covers(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
    // The keyframe in force on `frame` (the last one at or before it).
    [[nodiscard]] const Keyframe& keyframeAt(int frame) const;
};

// A clip class of a movie: its frames, labels and timeline children.
struct SymbolDef {
    std::string name;
    int frameCount = 1;
    std::vector<FrameLabel> labels;       // sorted by frame
    std::vector<Placement> placements;    // in depth order, bottom first
    std::string movie;                    // the movie file that defined it
    std::string definedIn{};              // the file of that movie that holds it, by its display name
    int nesting = 1;                      // how deep its symbol children nest, itself included
    std::uint64_t instances = 0;          // everything it can hold: every child, and what symbol children hold
    enum class Base : std::uint8_t { MovieClip, SpriteClip, Button } base = Base::MovieClip;  // a sprite is a clip of one frame

    // The frame of a label, or 0.
    [[nodiscard]] int frameOfLabel(std::string_view label) const;
    // The label of the frame itself, or empty.
    [[nodiscard]] std::string_view labelOn(int frame) const;
    // The label of the frame or of the nearest labelled frame before it, or empty.
    [[nodiscard]] std::string_view currentLabelAt(int frame) const;

    // The placements that change when the playhead steps from frame - 1 to
    // `frame` (a span starts or ends, a keyframe falls there). Built on first use.
    [[nodiscard]] const std::vector<int>& changesOnStepTo(int frame) const;

private:
    mutable std::vector<std::vector<int>> stepChanges_;
};

using SymbolDefPtr = std::shared_ptr<const SymbolDef>;

}  // namespace rt
