#pragma once

#include "runtime/timeline/ClassSpace.h"
#include "runtime/timeline/SymbolDef.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Runtime;

// A movie file's content, parsed and validated.
struct Movie {
    std::string file;             // the name it was loaded by
    double frameRate = 25;
    std::string documentClass;    // may be empty
    std::vector<SymbolDefPtr> symbols;
    std::vector<SoundDef> sounds;
};

// Loads movie files from the content folder into the class space.
class MovieLoader {
public:
    enum class Outcome { Complete, InputError, SecurityError };
    using Callback = std::function<void(Outcome outcome, const std::string& message)>;

    explicit MovieLoader(Runtime& runtime) : runtime_(runtime) {}

    // Starts loading `name` (a file name in the content folder). The outcome
    // arrives on a later frame as a platform notice. A name that would leave the
    // content folder (absolute, "..", a path separator) is a security error; a
    // missing, unreadable or malformed file an input error. Nothing of a
    // refused movie is registered.
    void load(const std::string& name, Callback done);
    // The same, at once; returns the error message of a refused movie.
    std::optional<std::string> loadNow(const std::string& name);
    // The movie loaded last by this loader, if any.
    [[nodiscard]] const Movie* lastMovie() const { return last_ ? &*last_ : nullptr; }

private:
    Runtime& runtime_;
    std::optional<Movie> last_;
};

}  // namespace rt
