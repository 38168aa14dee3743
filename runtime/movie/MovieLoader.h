#pragma once

#include "runtime/timeline/ClassSpace.h"
#include "runtime/timeline/SymbolDef.h"

#include <chrono>
#include <deque>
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
class MovieSource;
class MovieReader;
class ReadMovie;
struct MovieParseOptions;
struct MovieParseResult;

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
//
// `load` reads, parses and checks the movie's files on a worker thread
// (MovieReader); the frame thread then checks it against the classes known
// before it, and takes its symbols into the class space.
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
    // to the trace (one `refused` line a line) and to Runtime::warn. Movies
    // are taken into the class space in the order their loads were asked for.
    void load(const std::string& name, Callback done);
    // On (the default), the first frame after a load waits for the worker's
    // read, so that the outcome comes on the same frame in every run
    // (headless runs, tests). Off (a window), frames go on while the worker
    // reads, and the first frame after the read takes it in.
    void setWaitForReads(bool on) { waitForReads_ = on; }
    // Where movie files are read from; the runtime's content folder unless
    // set. Read on the worker too: it must be safe to read from any thread.
    void setSource(std::shared_ptr<const MovieSource> source);
    // The same, at once; returns the error message of a refused movie.
    std::optional<std::string> loadNow(const std::string& name);
    // Whether a load started by `load` has not told its outcome yet.
    [[nodiscard]] bool loading() const { return pending_ > 0; }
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
    struct Load;
    // The main file `name` stands for, or why there is none.
    struct Found {
        std::optional<Result> refused;
        std::string path;
    };
    [[nodiscard]] Found find(const std::string& name) const;
    [[nodiscard]] std::shared_ptr<const MovieSource> source() const;
    // The checks of a movie against the classes known before it.
    [[nodiscard]] MovieParseOptions knownClasses() const;
    // How the app's movies are read (before those checks).
    [[nodiscard]] static MovieParseOptions readOptions();
    Result loadAt(const std::string& name);
    // Takes in the loads whose movies are read, first asked first, on a later frame.
    void takeInNext();
    void takeIn();
    Result finishRead(Load& load);
    // A checked movie's symbols and sounds into the class space.
    Result take(const std::string& name, const std::string& path, MovieParseResult parsed);
    void report(const std::string& name, const Result& result);
    void tellWhenReady(const std::string& name, const Result& result, const Callback& done,
                       const std::shared_future<void>& ready, std::chrono::steady_clock::time_point until);

    Runtime& runtime_;
    std::shared_ptr<const Movie> last_;
    std::map<std::string, std::shared_ptr<const Movie>> loaded_;  // by path
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);      // lets a pending notice see the loader went away
    LoadedHook loadedHook_;
    std::shared_future<void> artReady_;  // what the hook answered for the movie loaded last
    int pending_ = 0;                     // loads whose outcome is not told yet
    bool waitForReads_ = true;
    std::shared_ptr<const MovieSource> source_;
    std::deque<std::shared_ptr<Load>> loads_;  // asked for, not taken in yet
    bool takeInPosted_ = false;
    std::unique_ptr<MovieReader> reader_;      // made by the first load that reads
};

// Starts `movieName` as the app's document: loads it now, gives the stage the
// movie's frame rate, creates its document class through the class space,
// adds it to the stage and runs the frame scripts that queued. Returns the
// document, or null with the reason in `error` (when not null).
std::shared_ptr<DisplayObject> startDocument(Runtime& runtime, const std::string& movieName, std::string* error);

// The second half of startDocument, for a movie the loader has loaded: gives
// the stage its frame rate, creates its document class, adds it to the stage
// and runs the frame scripts that queued.
std::shared_ptr<DisplayObject> createDocument(Runtime& runtime, const Movie& movie, std::string* error);

}  // namespace rt
