#pragma once

#include "runtime/core/Runtime.h"
#include "runtime/timeline/SymbolDef.h"

#include <memory>
#include <string>

namespace rt::testing {

// Builds clip classes in code for runtime tests.
class SymbolBuilder {
public:
    SymbolBuilder(std::string name, int frames) {
        def_ = std::make_shared<SymbolDef>();
        def_->name = std::move(name);
        def_->frameCount = frames;
        def_->movie = "test";
    }
    SymbolBuilder& label(int frame, std::string name) {
        def_->labels.push_back({frame, std::move(name)});
        return *this;
    }
    // A child clip of another symbol on frames [first, last].
    SymbolBuilder& clip(std::string symbol, std::string name, int first, int last, double x = 0, double y = 0) {
        Placement p;
        p.kind = Placement::Kind::Symbol;
        p.symbol = std::move(symbol);
        p.name = std::move(name);
        p.firstFrame = first;
        p.lastFrame = last;
        p.keyframes.push_back({first, {.x = x, .y = y}});
        def_->placements.push_back(std::move(p));
        return *this;
    }
    // A filled rectangle child on frames [first, last].
    SymbolBuilder& rect(std::string name, Rect box, int first, int last, std::uint32_t color = 0x808080) {
        Placement p;
        p.kind = Placement::Kind::Shape;
        p.name = std::move(name);
        p.firstFrame = first;
        p.lastFrame = last;
        p.keyframes.push_back({first, {}});
        p.shapes.push_back(Shape::rect(box, color));
        def_->placements.push_back(std::move(p));
        return *this;
    }
    // A keyframe for the child placed last.
    SymbolBuilder& key(int frame, DisplayObject::TimelineProperties props) {
        def_->placements.back().keyframes.push_back({frame, props});
        return *this;
    }
    SymbolBuilder& flags(std::optional<bool> mouseEnabled, std::optional<bool> mouseChildren) {
        def_->placements.back().mouseEnabled = mouseEnabled;
        def_->placements.back().mouseChildren = mouseChildren;
        return *this;
    }
    // Registers the symbol in the current runtime's class space.
    SymbolDefPtr add() {
        Runtime::current()->classes().addSymbol(def_);
        return def_;
    }

private:
    std::shared_ptr<SymbolDef> def_;
};

}  // namespace rt::testing
