#pragma once

#include "runtime/timeline/ClassSpace.h"
#include "runtime/timeline/SymbolDef.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Runtime;
class DisplayObject;

// A movie file's content, parsed and validated.
struct Movie {
    std::string file;             // the name it was loaded by
    std::string path;             // its main file, relative to the content folder: the movie's identity
    std::vector<std::string> files;  // every file read, the main one first
    double frameRate = 25;
    std::string documentClass;    // may be empty
    std::vector<SymbolDefPtr> symbols;
    std::vector<SoundDef> sounds;
};

// Loads movie files from the content folder into the class space.
//
// A movie is named by a plain file name: "sample" or "sample.json" (any other
// extension is dropped too) is looked for as <content>/sample.json, then as
// <content>/sample/sample.json, and then as the same two in lower case.
//
// A movie is loaded once per runtime: loading it again (by any name that
// finds the same main file) completes without reading it again. Its symbols
// may not take a name that a different movie already brought into the class
// space; such a movie is refused whole.
class MovieLoader {
public:
    enum class Outcome { Complete, InputError, SecurityError };
    using Callback = std::function<void(Outcome outcome, const std::string& message)>;

    explicit MovieLoader(Runtime& runtime);
    ~MovieLoader();
    MovieLoader(const MovieLoader&) = delete;
    MovieLoader& operator=(const MovieLoader&) = delete;

    // Starts loading `name` (a file name in the content folder). The outcome
    // arrives on a later frame as a platform notice. A name that would leave the
    // content folder (absolute, "..", a path separator) is a security error; a
    // missing, unreadable or malformed file an input error. Nothing of a
    // refused movie is registered. The callback gets the movie's path on
    // success and the error message otherwise. A refusal's message also goes
    // to the trace (one `refused` line a line) and to Runtime::warn.
    void load(const std::string& name, Callback done);
    // The same, at once; returns the error message of a refused movie.
    std::optional<std::string> loadNow(const std::string& name);
    // The movie loaded last by this loader, if any.
    [[nodiscard]] const Movie* lastMovie() const { return last_.get(); }

    // Told of each movie as its symbols reach the class space. It may answer
    // with a future that is ready once what the movie shows first is ready to
    // paint: `load` then tells the outcome on the first frame after that, or
    // kArtWait after the movie was read, whichever comes first.
    using LoadedHook = std::function<std::shared_future<void>(const Movie& movie)>;
    void setLoadedHook(LoadedHook hook) { loadedHook_ = std::move(hook); }
    static constexpr std::chrono::milliseconds kArtWait{300};

    // Why a movie name is refused as a security error, or nothing when it is
    // a plain file name.
    [[nodiscard]] static std::optional<std::string> checkName(const std::string& name);

private:
    struct Result {
        Outcome outcome;
        std::string message;
    };
    Result loadAt(const std::string& name);
    void report(const std::string& name, const Result& result);
    void tellWhenReady(const std::string& name, const Result& result, const Callback& done,
                       const std::shared_future<void>& ready, std::chrono::steady_clock::time_point until);

    Runtime& runtime_;
    std::shared_ptr<const Movie> last_;
    std::map<std::string, std::shared_ptr<const Movie>> loaded_;  // by path
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);      // lets a pending notice see the loader went away
    LoadedHook loadedHook_;
    std::shared_future<void> artReady_;  // what the hook answered for the movie loaded last
};

// Starts `movieName` as the app's document: loads it now, gives the stage the
// movie's frame rate, creates its document class through the class space,
// adds it to the stage and runs the frame scripts that queued. Returns the
// document, or null with the reason in `error` (when not null).
std::shared_ptr<DisplayObject> startDocument(Runtime& runtime, const std::string& movieName, std::string* error);

}  // namespace rt
