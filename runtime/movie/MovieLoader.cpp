/*
 * Turns a movie name into a parsed and registered movie, at once or in the background. Both ways
 * resolve the name to a path in the movie source and end in one shared step, which checks for name
 * clashes, adds symbols and sounds to the runtime's class space and remembers the movie by path.
 * Background requests queue up: a worker reads the files, and posted tasks take finished reads
 * from the front of the queue. The callback then waits, up to a limit, for the future that the
 * loaded hook gave. The last functions put a movie's document object on the stage.
 */
#include "runtime/movie/MovieLoader.h"

#include "runtime/core/Printable.h"
#include "runtime/core/Runtime.h"
#include "runtime/movie/MovieFormat.h"
#include "runtime/movie/MovieReader.h"

#include <algorithm>
#include <set>
#include <utility>

namespace rt {

namespace {

std::string inQuotes(std::string_view s) {
    std::string quoted = "\"";
    quoted.append(printable(s)).push_back('"');
    return quoted;
}

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 name stay intact.
std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The files a movie name may stand for, in the order they are tried.
std::vector<std::string> candidates(const std::string& name) {
    // Only the last extension goes, and a leading dot does not count as one: "Intro.swf" gives
    // "Intro", while ".swf" stays whole.
    std::string stem = name;
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) stem = name.substr(0, dot);
    std::vector<std::string> out;
    auto add = [&out](std::string c) {
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(std::move(c));
    };
    // The spelling as given comes before the lower-case one. "Intro.swf" gives Intro.json,
    // Intro/Intro.json, intro.json and intro/intro.json; for "intro" both spellings are the same,
    // and `add` keeps just two.
    for (const auto& s : {stem, lower(stem)}) {
        add(s + ".json");
        add(s + "/" + s + ".json");
    }
    return out;
}

const char* outcomeWord(MovieLoader::Outcome o) {
    switch (o) {
        case MovieLoader::Outcome::Complete: return "ok";
        case MovieLoader::Outcome::InputError: return "input-error";
        case MovieLoader::Outcome::SecurityError: return "security-error";
    }
    return "?";
}

}  // namespace

MovieLoader::MovieLoader(Runtime& runtime) : runtime_(runtime) {}
MovieLoader::~MovieLoader() = default;

// Gives the reason as the end of a sentence that `find` begins with the quoted name, or nothing
// when the name may be used. An empty name passes here, because `find` refuses it as an input
// error and not as a security error.
std::optional<std::string> MovieLoader::checkName(const std::string& name) {
    if (!name.empty() && (name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':')))
        return "is absolute";
    if (name.find("..") != std::string::npos) return "contains \"..\"";
    if (name.find_first_of("/\\") != std::string::npos) return "contains a path separator";
    // The cast matters where char is signed: without it the bytes of a UTF-8 name would be
    // negative and count as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "contains a control character";
    if (name.find(':') != std::string::npos) return "contains ':'";
    return std::nullopt;
}

void MovieLoader::setSource(std::shared_ptr<const MovieSource> source) { source_ = std::move(source); }

// With no source set, each call makes a new folder source from the content folder the runtime
// names at that moment.
std::shared_ptr<const MovieSource> MovieLoader::source() const {
    if (source_) return source_;
    return std::make_shared<FolderSource>(runtime_.contentDir());
}

// The look-ups hold a reference to the runtime's class space, so these options must not outlive
// the runtime. They suit the steps that run on the caller's thread: `loadAt` and `finishRead`.
MovieParseOptions MovieLoader::knownClasses() const {
    MovieParseOptions options;
    const ClassSpace& classes = runtime_.classes();
    options.knownClass = [&classes](std::string_view n) { return classes.hasClass(n) || classes.hasCodeClass(n); };
    options.knownSymbol = [&classes](std::string_view n) { return classes.symbol(n); };
    return options;
}

// Options for the worker. They carry no look-ups into the class space, which reading must not
// touch; `finishRead` supplies those afterwards.
MovieParseOptions MovieLoader::readOptions() {
    MovieParseOptions options;
    options.soundFilesMayBeMissing = true;  // the sound plays its tone
    return options;
}

MovieLoader::Found MovieLoader::find(const std::string& name) const {
    if (auto why = checkName(name))
        return {Result{Outcome::SecurityError,
                       "movie name " + inQuotes(name) + " " + *why + ": a movie is named by a plain file name"},
                {}};
    if (name.empty()) return {Result{Outcome::InputError, "no movie name given"}, {}};
    const auto src = source();
    const auto tried = candidates(name);
    // The first that is there, readable or not: one that cannot be read is
    // refused for its own reason, not passed over.
    auto found = std::find_if(tried.begin(), tried.end(), [&](const std::string& c) {
        const auto fault = src->check(c);
        return !fault || !fault->missing;
    });
    if (found == tried.end()) {
        std::string list;
        for (const auto& c : tried) list += (list.empty() ? "" : ", ") + src->displayName(c);
        return {Result{Outcome::InputError, "no movie " + inQuotes(name) + " (looked for " + list + ")"}, {}};
    }
    return {std::nullopt, *found};
}

// Loads in one go, blocking until the files are parsed. Movies are remembered by path and not by
// name, so "Intro" and "Intro.swf" share one load; a repeat only makes the movie the last one
// again, without registering it or calling the hook.
MovieLoader::Result MovieLoader::loadAt(const std::string& name) {
    Found found = find(name);
    if (found.refused) return *found.refused;
    if (auto it = loaded_.find(found.path); it != loaded_.end()) {
        last_ = it->second;
        return {Outcome::Complete, found.path};
    }
    MovieParseOptions options = knownClasses();
    // Taken from `readOptions` so that both ways of loading treat a missing sound file alike.
    options.soundFilesMayBeMissing = readOptions().soundFilesMayBeMissing;
    return take(name, found.path, parseMovie(*source(), found.path, options));
}

// Registers a parsed movie entirely or not at all: every clash is collected before the class space
// is changed. Both `loadAt` and `finishRead` end here.
MovieLoader::Result MovieLoader::take(const std::string& name, const std::string& path, MovieParseResult result) {
    if (!result.ok()) return {Outcome::InputError, result.message()};
    ClassSpace& classes = runtime_.classes();
    const auto src = source();

    // Two movies may not bring different classes under one name. A file that
    // both include is one definition: its symbols and sounds are registered
    // once, by the first of the movies, and the second uses them.
    std::string clashes;
    auto clash = [&](const std::string& what, const std::string& other) {
        // Cuts the name back out of the quotes in `what` to find the file that defined it. When
        // there is no entry, the message names the movie's main file.
        auto it = result.definedIn.find(what.substr(what.find('"') + 1, what.rfind('"') - what.find('"') - 1));
        const std::string file = it == result.definedIn.end() ? src->displayName(path) : it->second;
        clashes += (clashes.empty() ? "" : "\n") + file + ": " + what + ": is already defined by movie " + inQuotes(other);
    };
    std::set<std::string, std::less<>> shared;
    for (const auto& s : result.movie->symbols) {
        // Symbols and sounds are checked against each other too, so a symbol may not take the name
        // of another movie's sound. Entries already registered under this same path are no clash.
        if (auto existing = classes.symbol(s->name); existing && existing->movie != path) {
            if (existing->definedIn == s->definedIn) shared.insert(s->name);
            else clash("symbol " + inQuotes(s->name), existing->movie);
        } else if (const SoundDef* snd = classes.sound(s->name); snd && snd->movie != path) {
            clash("symbol " + inQuotes(s->name), snd->movie);
        }
    }
    for (const auto& s : result.movie->sounds) {
        if (const SoundDef* existing = classes.sound(s.name); existing && existing->movie != path) {
            if (existing->definedIn == s.definedIn) shared.insert(s.name);
            else clash("sound " + inQuotes(s.name), existing->movie);
        } else if (auto sym = classes.symbol(s.name); sym && sym->movie != path) {
            clash("sound " + inQuotes(s.name), sym->movie);
        }
    }
    if (!clashes.empty()) return {Outcome::InputError, clashes};

    // Moves the movie out of `result`, so the checks above, which read it, have to come first.
    auto movie = std::make_shared<Movie>(std::move(*result.movie));
    movie->file = name;
    for (const auto& s : movie->symbols)
        if (!shared.count(s->name)) classes.addSymbol(s);
    for (const auto& s : movie->sounds)
        if (!shared.count(s.name)) classes.addSound(s);
    loaded_[path] = movie;
    last_ = movie;
    // The future the hook returns is left in `artReady_` for the caller: `takeIn` hands it to
    // `tellWhenReady`, and `loadNow` drops it.
    if (loadedHook_) artReady_ = loadedHook_(*movie);
    return {Outcome::Complete, path};
}

void MovieLoader::report(const std::string& name, const Result& result) {
    runtime_.trace().emit("load", name + " " + outcomeWord(result.outcome));
    if (result.outcome == Outcome::Complete) return;
    // The reasons reach whoever runs the app, whatever the caller shows.
    std::size_t start = 0;
    // One trace entry for each line that is not empty: "a\n\nb" gives "a" and "b". At the end
    // `start` becomes size + 1, which ends the loop even for an empty message.
    while (start <= result.message.size()) {
        std::size_t end = result.message.find('\n', start);
        if (end == std::string::npos) end = result.message.size();
        if (end > start) runtime_.trace().emit("refused", result.message.substr(start, end - start));
        start = end + 1;
    }
    runtime_.warn("the movie " + inQuotes(name) + " was refused:\n" + result.message);
}

// A load under way: found, and being read on the worker, or refused.
struct MovieLoader::Load {
    std::string name;
    Callback done;
    std::optional<Result> told;  // the outcome when nothing is read
    std::string path;
    std::future<ReadMovie> read;
};

void MovieLoader::load(const std::string& name, Callback done) {
    // Counts the load from the request until just before its callback; `tellWhenReady` takes it
    // off again.
    ++pending_;
    auto job = std::make_shared<Load>();
    job->name = name;
    job->done = std::move(done);
    // A bad name is refused without touching the content folder; a movie is
    // found now and read on the worker from now on. Either way the outcome
    // is told on a later frame.
    Found found = find(name);
    job->told = std::move(found.refused);
    job->path = std::move(found.path);
    // A movie already loaded gets no read, so its future stays invalid and `finishRead` answers
    // from `loaded_`.
    if (!job->told && !loaded_.contains(job->path)) {
        if (!reader_) reader_ = std::make_unique<MovieReader>();
        job->read = reader_->read(source(), job->path, readOptions());
    }
    loads_.push_back(std::move(job));
    takeInNext();
}

// Keeps at most one `takeIn` posted, however many loads are asked for. The weak pointer lets the
// task find out that the loader is gone before it touches `this`.
void MovieLoader::takeInNext() {
    if (takeInPosted_) return;
    takeInPosted_ = true;
    std::weak_ptr<int> alive = alive_;
    runtime_.post([this, alive] {
        if (!alive.expired()) takeIn();
    });
}

void MovieLoader::takeIn() {
    using namespace std::chrono_literals;
    // Cleared first, so that a load asked for by a callback below can post the next round.
    takeInPosted_ = false;
    // In the order asked for (a movie may use the symbols of one asked for
    // before it), those asked for before now; a load asked for by a callback
    // here is taken in on a later frame.
    for (std::size_t n = loads_.size(), i = 0; i < n && !loads_.empty(); ++i) {
        const std::shared_ptr<Load> job = loads_.front();
        // A read that is not ready holds back the ones behind it, even finished ones, to keep the
        // order. With `waitForReads_` set the loop goes on, and `finishRead` blocks on the future
        // instead.
        if (job->read.valid() && !waitForReads_ && job->read.wait_for(0s) != std::future_status::ready) break;
        loads_.pop_front();
        if (i > 0) runtime_.flush();  // as between two notices
        // Emptied for each load, so a refused or already loaded movie does not wait for the art of
        // another.
        artReady_ = {};
        const Result result = job->told ? *job->told : finishRead(*job);
        tellWhenReady(job->name, result, job->done, std::exchange(artReady_, {}),
                      std::chrono::steady_clock::now() + kArtWait);
    }
    // Still being read: the frames go on, and so does whatever shows meanwhile.
    if (!loads_.empty()) takeInNext();
}

MovieLoader::Result MovieLoader::finishRead(Load& job) {
    // Loaded before, or by a load asked for before this one and taken in first.
    if (auto it = loaded_.find(job.path); it != loaded_.end()) {
        last_ = it->second;
        return {Outcome::Complete, job.path};
    }
    // Optional because a ReadMovie cannot be default-constructed here and has to outlive the try
    // block.
    std::optional<ReadMovie> read;
    try {
        // get() throws future_error when the promise was dropped without a result; that becomes an
        // ordinary refusal. Other exceptions pass through.
        read.emplace(job.read.get());
    } catch (const std::future_error&) {
        return {Outcome::InputError, source()->displayName(job.path) + ": was not read"};
    }
    return take(job.name, job.path, finishMovie(std::move(*read), knownClasses()));
}

// Posts itself again until `ready` is done or `until` has passed; then the outcome is told either
// way. An invalid future means no wait. Each load waits on its own, so one with nothing to wait
// for can be told ahead of an earlier one.
void MovieLoader::tellWhenReady(const std::string& name, const Result& result, const Callback& done,
                                const std::shared_future<void>& ready, std::chrono::steady_clock::time_point until) {
    using namespace std::chrono_literals;
    if (ready.valid() && ready.wait_for(0s) != std::future_status::ready && std::chrono::steady_clock::now() < until) {
        std::weak_ptr<int> alive = alive_;
        // Everything is captured by value, since the references passed in may be gone when the
        // task runs.
        runtime_.post([this, alive, name, result, done, ready, until] {
            if (!alive.expired()) tellWhenReady(name, result, done, ready, until);
        });
        return;
    }
    // Lowered before the callback runs, so the callback no longer sees its own load as pending.
    --pending_;
    report(name, result);
    if (done) done(result.outcome, result.message);
}

// Gives nothing on success, else the reasons. It bypasses the queue and does not wait for the art.
std::optional<std::string> MovieLoader::loadNow(const std::string& name) {
    const Result result = loadAt(name);
    artReady_ = {};
    report(name, result);
    if (result.outcome == Outcome::Complete) return std::nullopt;
    return result.message;
}

namespace {
// Returns null so that a caller can refuse in a single return statement; `error` may be null when
// the reason is not wanted.
std::shared_ptr<DisplayObject> refusedDocument(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
}
}  // namespace

std::shared_ptr<DisplayObject> startDocument(Runtime& runtime, const std::string& movieName, std::string* error) {
    auto refuse = [error](std::string message) { return refusedDocument(error, std::move(message)); };
    if (auto e = runtime.loader().loadNow(movieName)) return refuse(*e);
    // Also right for a movie loaded earlier, because `loadAt` sets the last movie on a repeat as
    // well.
    const Movie* movie = runtime.loader().lastMovie();
    if (!movie) return refuse("movie " + inQuotes(movieName) + " did not load");
    return createDocument(runtime, *movie, error);
}

std::shared_ptr<DisplayObject> createDocument(Runtime& runtime, const Movie& movie, std::string* error) {
    auto refuse = [error](std::string message) { return refusedDocument(error, std::move(message)); };
    // Checked before the stage is touched, so a movie with no document class leaves the frame rate
    // as it was.
    if (movie.documentClass.empty()) return refuse(movie.path + ": the movie has no \"documentClass\"");
    // Set before the document is created, so code that runs during creation already finds the
    // movie's own rate.
    runtime.stage().setFrameRate(movie.frameRate);
    auto document = runtime.classes().create(movie.documentClass);
    if (!document) return refuse(movie.path + ": cannot create the document class " + inQuotes(movie.documentClass));
    runtime.stage().addChild(document);
    runtime.flush();
    return document;
}

}  // namespace rt
