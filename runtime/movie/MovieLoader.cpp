#include "runtime/movie/MovieLoader.h"

#include "runtime/core/Printable.h"
#include "runtime/core/Runtime.h"
#include "runtime/movie/MovieFormat.h"

#include <utility>

namespace rt {

namespace {

std::string inQuotes(std::string_view s) {
    std::string quoted = "\"";
    quoted.append(printable(s)).push_back('"');
    return quoted;
}

std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The files a movie name may stand for, in the order they are tried.
std::vector<std::string> candidates(const std::string& name) {
    std::string stem = name;
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) stem = name.substr(0, dot);
    std::vector<std::string> out;
    auto add = [&out](std::string c) {
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(std::move(c));
    };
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

std::optional<std::string> MovieLoader::checkName(const std::string& name) {
    if (!name.empty() && (name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':')))
        return "is absolute";
    if (name.find("..") != std::string::npos) return "contains \"..\"";
    if (name.find_first_of("/\\") != std::string::npos) return "contains a path separator";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "contains a control character";
    if (name.find(':') != std::string::npos) return "contains ':'";
    return std::nullopt;
}

MovieLoader::Result MovieLoader::loadAt(const std::string& name) {
    if (auto why = checkName(name))
        return {Outcome::SecurityError, "movie name " + inQuotes(name) + " " + *why + ": a movie is named by a plain file name"};
    if (name.empty()) return {Outcome::InputError, "no movie name given"};

    const FolderSource source(runtime_.contentDir());
    const auto tried = candidates(name);
    // The first that is there, readable or not: one that cannot be read is
    // refused for its own reason, not passed over.
    auto found = std::find_if(tried.begin(), tried.end(), [&](const std::string& c) {
        const auto fault = source.check(c);
        return !fault || !fault->missing;
    });
    if (found == tried.end()) {
        std::string list;
        for (const auto& c : tried) list += (list.empty() ? "" : ", ") + source.displayName(c);
        return {Outcome::InputError, "no movie " + inQuotes(name) + " (looked for " + list + ")"};
    }
    const std::string path = *found;
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        last_ = it->second;
        return {Outcome::Complete, path};
    }

    ClassSpace& classes = runtime_.classes();
    MovieParseOptions options;
    options.knownClass = [&classes](std::string_view n) { return classes.hasClass(n) || classes.hasCodeClass(n); };
    options.knownSymbol = [&classes](std::string_view n) { return classes.symbol(n); };
    options.soundFilesMayBeMissing = true;  // the sound plays its tone
    auto result = parseMovie(source, path, options);
    if (!result.ok()) return {Outcome::InputError, result.message()};

    // Two movies may not bring different classes under one name.
    std::string clashes;
    auto clash = [&](const std::string& what, const std::string& other) {
        auto it = result.definedIn.find(what.substr(what.find('"') + 1, what.rfind('"') - what.find('"') - 1));
        const std::string file = it == result.definedIn.end() ? source.displayName(path) : it->second;
        clashes += (clashes.empty() ? "" : "\n") + file + ": " + what + ": is already defined by movie " + inQuotes(other);
    };
    for (const auto& s : result.movie->symbols) {
        if (auto existing = classes.symbol(s->name); existing && existing->movie != path)
            clash("symbol " + inQuotes(s->name), existing->movie);
        else if (const SoundDef* snd = classes.sound(s->name); snd && snd->movie != path)
            clash("symbol " + inQuotes(s->name), snd->movie);
    }
    for (const auto& s : result.movie->sounds) {
        if (const SoundDef* existing = classes.sound(s.name); existing && existing->movie != path)
            clash("sound " + inQuotes(s.name), existing->movie);
        else if (auto sym = classes.symbol(s.name); sym && sym->movie != path)
            clash("sound " + inQuotes(s.name), sym->movie);
    }
    if (!clashes.empty()) return {Outcome::InputError, clashes};

    auto movie = std::make_shared<Movie>(std::move(*result.movie));
    movie->file = name;
    for (const auto& s : movie->symbols) classes.addSymbol(s);
    for (const auto& s : movie->sounds) classes.addSound(s);
    loaded_[path] = movie;
    last_ = movie;
    if (loadedHook_) artReady_ = loadedHook_(*movie);
    return {Outcome::Complete, path};
}

void MovieLoader::report(const std::string& name, const Result& result) {
    runtime_.trace().emit("load", name + " " + outcomeWord(result.outcome));
    if (result.outcome == Outcome::Complete) return;
    // The reasons reach whoever runs the app, whatever the caller shows.
    std::size_t start = 0;
    while (start <= result.message.size()) {
        std::size_t end = result.message.find('\n', start);
        if (end == std::string::npos) end = result.message.size();
        if (end > start) runtime_.trace().emit("refused", result.message.substr(start, end - start));
        start = end + 1;
    }
    runtime_.warn("the movie " + inQuotes(name) + " was refused:\n" + result.message);
}

void MovieLoader::load(const std::string& name, Callback done) {
    std::weak_ptr<int> alive = alive_;
    if (auto why = checkName(name)) {
        // Refused at once, without touching the content folder; told on a later frame like any outcome.
        Result refused{Outcome::SecurityError,
                       "movie name " + inQuotes(name) + " " + *why + ": a movie is named by a plain file name"};
        runtime_.post([this, alive, name, refused, done = std::move(done)] {
            if (alive.expired()) return;
            report(name, refused);
            if (done) done(refused.outcome, refused.message);
        });
        return;
    }
    runtime_.post([this, alive, name, done = std::move(done)] {
        if (alive.expired()) return;
        artReady_ = {};
        const Result result = loadAt(name);
        tellWhenReady(name, result, done, std::exchange(artReady_, {}),
                      std::chrono::steady_clock::now() + kArtWait);
    });
}

void MovieLoader::tellWhenReady(const std::string& name, const Result& result, const Callback& done,
                                const std::shared_future<void>& ready, std::chrono::steady_clock::time_point until) {
    using namespace std::chrono_literals;
    if (ready.valid() && ready.wait_for(0s) != std::future_status::ready && std::chrono::steady_clock::now() < until) {
        std::weak_ptr<int> alive = alive_;
        runtime_.post([this, alive, name, result, done, ready, until] {
            if (!alive.expired()) tellWhenReady(name, result, done, ready, until);
        });
        return;
    }
    report(name, result);
    if (done) done(result.outcome, result.message);
}

std::optional<std::string> MovieLoader::loadNow(const std::string& name) {
    const Result result = loadAt(name);
    artReady_ = {};
    report(name, result);
    if (result.outcome == Outcome::Complete) return std::nullopt;
    return result.message;
}

std::shared_ptr<DisplayObject> startDocument(Runtime& runtime, const std::string& movieName, std::string* error) {
    auto refuse = [error](std::string message) -> std::shared_ptr<DisplayObject> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (auto e = runtime.loader().loadNow(movieName)) return refuse(*e);
    const Movie* movie = runtime.loader().lastMovie();
    if (!movie) return refuse("movie " + inQuotes(movieName) + " did not load");
    if (movie->documentClass.empty()) return refuse(movie->path + ": the movie has no \"documentClass\"");
    runtime.stage().setFrameRate(movie->frameRate);
    auto document = runtime.classes().create(movie->documentClass);
    if (!document) return refuse(movie->path + ": cannot create the document class " + inQuotes(movie->documentClass));
    runtime.stage().addChild(document);
    runtime.flush();
    return document;
}

}  // namespace rt
