/*
 * Keeps factories, frame scripts, symbols and sounds in maps by name, and builds display objects
 * from them. Creating an object tries a registered factory first and then the symbol, which
 * becomes a button or a movie clip. Adding under a name already present replaces the earlier
 * entry, and lookups of absent names return null.
 */
#include "runtime/timeline/ClassSpace.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"

namespace rt {

void ClassSpace::registerClass(const std::string& name, ClassFactory factory) {
    factories_[name] = std::move(factory);
}

void ClassSpace::registerScript(const std::string& symbol, int frame, ClipScript script) {
    scripts_[symbol][frame] = std::move(script);
}

const ScriptTable* ClassSpace::scriptsFor(std::string_view symbol) const {
    auto it = scripts_.find(symbol);
    return it == scripts_.end() ? nullptr : &it->second;
}

void ClassSpace::addSymbol(SymbolDefPtr symbol) {
    // The move only takes effect in the assignment, after the name has been copied into the map as
    // the key.
    if (symbol) symbols_[symbol->name] = std::move(symbol);
}

void ClassSpace::addSound(SoundDef sound) { sounds_[sound.name] = std::move(sound); }

SymbolDefPtr ClassSpace::symbol(std::string_view name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second;
}

const SoundDef* ClassSpace::sound(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClassSpace::soundNames() const {
    std::vector<std::string> out;
    out.reserve(sounds_.size());
    for (const auto& [name, def] : sounds_) out.push_back(name);
    return out;
}

bool ClassSpace::hasCodeClass(std::string_view name) const { return factories_.find(name) != factories_.end(); }

namespace {
// A button symbol's four frames are its up, over, down and hit pictures.
DisplayObjectPtr buildButton(const SymbolDefPtr& def) {
    std::array<DisplayObjectPtr, 4> states;
    for (int f = 1; f <= 4; ++f) {
        // A symbol with fewer than four frames leaves the remaining states null: with two frames,
        // only up and over get pictures.
        if (f > def->frameCount) break;
        auto picture = std::make_shared<MovieClip>(def);
        picture->gotoAndStop(f);
        states[static_cast<std::size_t>(f - 1)] = picture;
    }
    return std::make_shared<SimpleButton>(states[0], states[1], states[2], states[3]);
}
}  // namespace

DisplayObjectPtr ClassSpace::create(std::string_view name) const {
    // A factory wins over a symbol of the same name and works even when no such symbol was added.
    if (auto it = factories_.find(name); it != factories_.end()) return it->second();
    auto def = symbol(name);
    if (!def) {
        if (auto* rt = Runtime::current()) rt->diagnostics().report("no class \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (def->base == SymbolDef::Base::Button) return buildButton(def);
    return std::make_shared<MovieClip>(def);
}

}  // namespace rt
