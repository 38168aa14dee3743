#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/timeline/SymbolDef.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class MovieClip;

using ClipScript = std::function<void(MovieClip&)>;
using ClassFactory = std::function<DisplayObjectPtr()>;
// Frame scripts of one clip class, by frame number.
using ScriptTable = std::map<int, ClipScript>;

// A stand-in sound: a short run of notes of one waveform.
struct ToneDef {
    enum class Wave : std::uint8_t { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    std::vector<double> notes;   // frequencies in Hz, 0 for a rest
    double noteSeconds = 0.2;
    double gain = 0.5;           // 0..1
    double attack = 0.01;        // seconds
    double release = 0.05;       // seconds
    [[nodiscard]] double seconds() const { return noteSeconds * static_cast<double>(notes.size()); }
};

// A sound class of a movie's library: a file, with the tone it falls back
// to, or a generated tone alone.
struct SoundDef {
    std::string name;
    std::string file;            // path relative to the content folder; empty: use `tone`
    ToneDef tone;                // with a file: played when the file is missing or does not decode
    std::string movie;           // the movie that defined it
    bool stream = false;         // the file is played as it is read, never held decoded (music)
    std::string definedIn{};     // the file of that movie that holds it, by its display name
};

// The app's class space: the clip classes and sounds that loaded movies
// brought, the C++ classes the code registered for some of those names, and
// the frame scripts the code attached to clip classes.
class ClassSpace {
public:
    // Code side.
    void registerClass(const std::string& name, ClassFactory factory);
    template <class T>
    void registerClass(const std::string& name) {
        registerClass(name, [] { return std::make_shared<T>(); });
    }
    void registerScript(const std::string& symbol, int frame, ClipScript script);
    [[nodiscard]] const ScriptTable* scriptsFor(std::string_view symbol) const;

    // Art side.
    void addSymbol(SymbolDefPtr symbol);
    void addSound(SoundDef sound);
    [[nodiscard]] SymbolDefPtr symbol(std::string_view name) const;
    [[nodiscard]] const SoundDef* sound(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> soundNames() const;
    [[nodiscard]] std::size_t soundCount() const { return sounds_.size(); }
    // Whether a class of that name is present (its art was loaded).
    [[nodiscard]] bool hasClass(std::string_view name) const { return symbol(name) != nullptr; }
    [[nodiscard]] bool hasCodeClass(std::string_view name) const;

    // A new instance of a class: the C++ class registered under the name, or
    // a plain clip of the symbol. Null (and a diagnostic) when neither exists.
    [[nodiscard]] DisplayObjectPtr create(std::string_view name) const;

private:
    std::map<std::string, ClassFactory, std::less<>> factories_;
    std::map<std::string, ScriptTable, std::less<>> scripts_;
    std::map<std::string, SymbolDefPtr, std::less<>> symbols_;
    std::map<std::string, SoundDef, std::less<>> sounds_;
};

}  // namespace rt
