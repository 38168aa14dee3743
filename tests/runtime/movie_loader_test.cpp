/*
 * Drives movie loading from JSON files to the class space, and checks what comes out: the outcome
 * told to a callback, the symbols and sounds defined, and the "load" lines of the trace. Loaded
 * classes and lastMovie() stay with a runtime, so tests build a Harness of their own rather than
 * share one. There are two ways in: loadNow() returns a refusal at once as an optional message,
 * while load() tells its callback on a later frame, so a test must run frames before it looks.
 * Where timing or file contents matter, a gated or in-memory source is set on the loader before
 * the first load.
 */
#include "runtime/movie/MovieFormat.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/text/Typesetter.h"
#include "tests/support/GatedSource.h"
#include "tests/support/Harness.h"
#include "tests/support/HostileConditions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace rt::testing {
namespace {

namespace fs = std::filesystem;
using Outcome = MovieLoader::Outcome;

// The folder's own name is part of what is tested: messages name files from the content folder's
// last part on, as in "movies/unknown_key.json", so renaming it breaks the expected texts.
const fs::path kMovies = fs::path(FENNIMAR_TEST_DATA_DIR) / "movies";

// What a load's callback told, and how often. The outcome starts as Complete, so a Complete here
// means something only together with a call count above 0.
struct Loaded {
    int calls = 0;
    Outcome outcome = Outcome::Complete;
    std::string message;
};

// The callback keeps a reference, so the Loaded must outlive any load that can still call it. One
// Loaded given to two loads adds up their calls and keeps the last outcome.
MovieLoader::Callback record(Loaded& into) {
    return [&into](Outcome o, const std::string& m) {
        ++into.calls;
        into.outcome = o;
        into.message = m;
    };
}

// Every defective file is refused with a message that says where the fault
// is, and nothing of it (not even its sound parts or valid symbols) lands in
// the class space.
TEST(MovieLoader, RefusesDefectiveFilesNamingFileSymbolAndFrame) {
    struct Case {
        const char* movie;
        // Parts are looked for separately and in no set order, so a case with two parts can show
        // that one load reports two faults.
        std::vector<std::string> expected;  // parts of the message
    };
    // The message names the file that holds the fault, which need not be the one asked for:
    // loading cycle_a reports movies/cycle_b.json, whose include closes the circle, and
    // rate_in_include reports movies/inner/with_rate.json. Frames in messages count from 1.
    const Case cases[] = {
        {"unknown_key", {"movies/unknown_key.json: symbol \"Main\", frame 2: child \"hint\": unknown key \"scalex\" (did you mean \"scaleX\"?)"}},
        {"wrong_type", {"movies/wrong_type.json: symbol \"Main\", frame 2: child \"box\": \"x\" must be a number, not a string \"10\""}},
        {"span_outside", {"movies/span_outside.json: symbol \"Main\", frame 3: child \"door\": span 3-6 lies outside the symbol's frames 1-4"}},
        {"keyframe_outside", {"movies/keyframe_outside.json: symbol \"Step2\", frame 9: child \"hint\": keyframe at frame 9 lies outside its span 1-3"}},
        {"label_missing_frame", {"symbol \"Main\", frame 7: label \"end\" is on a frame the symbol does not have (it has 5 frames)"}},
        {"label_duplicate", {"symbol \"Main\", frame 2: label \"a\" is given twice (also on frame 1)"}},
        {"unknown_symbol", {"symbol \"Main\", frame 2: child \"ghost\": names no symbol \"Nope\""}},
        {"duplicate_symbol", {"movies/duplicate_symbol.json: symbol \"Main\": is defined twice"}},
        {"duplicate_key", {"movies/duplicate_key.json: key \"Main\" appears twice in one object in symbols"}},
        {"zero_frames", {"symbol \"Main\": \"frames\" must lie between 1 and 100000, not 0"}},
        {"bad_colour", {"symbol \"Main\", frame 2: child \"sky\": \"fill\" must be a colour", "\"#12345G\""}},
        {"missing_include", {"movies/missing_include.json: include \"levels/nothere.json\" is missing (movies/levels/nothere.json)"}},
        {"cycle_a", {"movies/cycle_b.json: include \"cycle_a.json\" makes a cycle (cycle_a.json -> cycle_b.json -> cycle_a.json)"}},
        {"escape", {"movies/escape.json: include \"../movies/levels/level1.json\" leaves the content folder"}},
        {"self_containing", {"symbol \"Inner\", frame 1: child \"back\": makes symbol \"Outer\" contain itself (Outer -> Inner -> Outer)"}},
        {"not_json", {"movies/not_json.json: not valid JSON", "line 3"}},
        {"rate_in_include", {"movies/inner/with_rate.json: \"frameRate\" belongs in the movie's main file"}},
        {"same_name_same_frame", {"symbol \"Main\", frame 4: child \"btn\": another child of this name is there on the same frame (child #2)"}},
        {"long_sprite", {"symbol \"Main\": a sprite has one frame, not 3"}},
        {"flag_on_shape", {"symbol \"Main\", frame 2: child \"pad\": \"mouseEnabled\" applies only to symbol children"}},
        {"bad_tone", {"sound \"buzz\": tone: \"wave\" must be sine, square, triangle, saw or noise, not \"sawtooth\"",
                      "sound \"buzz\": tone: \"notes\" must be a non-empty list of frequencies, not an empty list"}},
        {"two_faults", {"child \"a\": span 1-3 lies outside", "child \"b\": \"polygon\" must be a list of at least 3 points"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movie);
        // A new harness for each case, as a symbol left by one file could clash with the next or
        // satisfy a name that should be unknown.
        Harness h({.contentDir = kMovies});
        auto error = h.runtime().loader().loadNow(c.movie);
        // Stops the test when there is no error, since the message is dereferenced below.
        ASSERT_TRUE(error.has_value());
        for (const auto& part : c.expected) EXPECT_NE(error->find(part), std::string::npos) << *error;
        // One list serves all the cases; a name that the file at hand does not define is absent
        // anyway.
        for (const char* name : {"Main", "Fine", "Step2", "Outer", "Inner", "Other", "Part"})
            EXPECT_FALSE(h.classes().symbol(name)) << name;
        EXPECT_TRUE(h.classes().soundNames().empty());
        EXPECT_EQ(h.runtime().loader().lastMovie(), nullptr);
        // A trace line is the name as it was asked for plus a result word. Comparing the whole
        // list also shows that the load was traced once.
        EXPECT_EQ(h.runtime().trace().details("load"), std::vector<std::string>{std::string(c.movie) + " input-error"});
    }
}

// The same file goes through both ways of reading. parseMovie, called directly, counts the missing
// sound file as a fault; the loader accepts the movie and keeps the file name in the sound's
// definition.
TEST(MovieLoader, AMissingSoundFileIsRefusedByTheValidatorButTheAppPlaysItsTone) {
    FolderSource source(kMovies);
    const auto checked = parseMovie(source, "missing_sound_file.json");
    ASSERT_FALSE(checked.ok());
    EXPECT_NE(checked.message().find(
                  "sound \"boom\": \"file\" file \"sounds/boom.ogg\" does not exist (movies/sounds/boom.ogg)"),
              std::string::npos)
        << checked.message();
    Harness h({.contentDir = kMovies});
    // An empty optional is success, so "no value" here means the movie was loaded.
    EXPECT_FALSE(h.runtime().loader().loadNow("missing_sound_file").has_value());
    ASSERT_TRUE(h.classes().sound("boom"));
    EXPECT_EQ(h.classes().sound("boom")->file, "sounds/boom.ogg");
}

// Files are listed in the order they are reached, an include's own includes coming before the next
// include: levels.json, then level1.json, then shared.json through it, then level2.json, whose own
// include of shared.json adds nothing.
TEST(MovieLoader, IncludesMakeOneMovieAndASharedFileIsReadOnce) {
    Harness h({.contentDir = kMovies});
    h.loadMovie("levels");
    const Movie* movie = h.runtime().loader().lastMovie();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->path, "levels.json");
    EXPECT_EQ(movie->frameRate, 30);
    EXPECT_EQ(movie->documentClass, "Levels");
    // shared.json is included by both levels: read once, no "defined twice".
    EXPECT_EQ(movie->files,
              (std::vector<std::string>{"levels.json", "levels/level1.json", "shared.json", "levels/level2.json"}));
    // A symbol's movie is the main file, whichever included file defined it. The clash messages
    // tested further down depend on this when they say which movie owns a name.
    for (const char* name : {"Levels", "Level1", "Level2", "Tile"}) {
        auto def = h.classes().symbol(name);
        ASSERT_TRUE(def) << name;
        EXPECT_EQ(def->movie, "levels.json");
    }
    ASSERT_TRUE(h.classes().sound("click"));
    EXPECT_EQ(h.classes().sound("click")->tone.notes, (std::vector<double>{660, 0, 990}));
}

TEST(MovieLoader, MovieNamesAreCheckedAndTheOutcomeArrivesOnALaterFrame) {
    struct Case {
        std::string name;
        Outcome outcome;
        // The word that follows the name in the trace line.
        const char* traced;
    };
    // A name with a path in it is a SecurityError even when it leads to a file that exists inside
    // the content folder, such as levels/level1: movies are asked for by plain file name, while
    // includes may give paths. A plain name without a file, or an empty one, is an InputError.
    const Case cases[] = {
        {"levels", Outcome::Complete, "ok"},
        {"levels.json", Outcome::Complete, "ok"},
        {"LEVELS", Outcome::Complete, "ok"},  // found in lower case
        {"nothere", Outcome::InputError, "input-error"},
        {"", Outcome::InputError, "input-error"},
        {"/etc/passwd", Outcome::SecurityError, "security-error"},
        {"..", Outcome::SecurityError, "security-error"},
        {"../movies/levels", Outcome::SecurityError, "security-error"},
        {"levels/level1", Outcome::SecurityError, "security-error"},
        {"levels\\level1", Outcome::SecurityError, "security-error"},
        {"C:levels", Outcome::SecurityError, "security-error"},
        {std::string("lev\nels"), Outcome::SecurityError, "security-error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h({.contentDir = kMovies});
        Loaded got;
        h.runtime().loader().load(c.name, record(got));
        // Not even a refusal that needs no file is told from inside load(), so a caller can finish
        // its own set-up before the callback runs.
        EXPECT_EQ(got.calls, 0);
        EXPECT_FALSE(h.classes().symbol("Levels"));
        EXPECT_TRUE(h.runtime().trace().details("load").empty());
        // One frame is enough because this loader waits for its reads. Tests that turn this off
        // with setWaitForReads(false) cannot count on it.
        h.frames(1);
        EXPECT_EQ(got.calls, 1);
        EXPECT_EQ(got.outcome, c.outcome) << got.message;
        EXPECT_EQ(h.classes().symbol("Levels") != nullptr, c.outcome == Outcome::Complete);
        // The trace keeps the caller's spelling: "LEVELS ok", not "levels.json ok".
        EXPECT_EQ(h.runtime().trace().details("load"), std::vector<std::string>{c.name + " " + c.traced});
        // A further frame shows that the callback is not told a second time.
        h.frames(1);
        EXPECT_EQ(got.calls, 1);
    }
}

// A hook that has the art of a movie's first frames made may hold the news
// of the load back until that art is ready, for a bounded time; loading at
// once never waits.
TEST(MovieLoader, TellsAMovieIsLoadedOnceItsFirstFramesArtIsReadyOrTheWaitIsOver) {
    Harness h({.contentDir = kMovies});
    std::promise<void> art;
    // Shared, because the hook hands out a copy each time it is called; a plain future could be
    // given away once.
    const std::shared_future<void> ready = art.get_future().share();
    std::vector<std::string> hooked;
    h.runtime().loader().setLoadedHook([&](const Movie& movie) {
        hooked.push_back(movie.path);
        return ready;
    });
    Loaded got;
    h.runtime().loader().load("screen_art", record(got));
    // Several frames pass with the news held back, yet the hook must have run just once.
    h.frames(3);
    EXPECT_EQ(hooked, std::vector<std::string>{"screen_art.json"});
    EXPECT_TRUE(h.classes().symbol("Screen")) << "the symbols are in, only the news waits";
    EXPECT_EQ(got.calls, 0);
    EXPECT_TRUE(h.runtime().trace().details("load").empty());
    // The future is looked at again on a frame, so the news comes with the next one and not from
    // inside set_value().
    art.set_value();
    h.frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.outcome, Outcome::Complete);
    EXPECT_EQ(h.runtime().trace().details("load"), std::vector<std::string>{"screen_art ok"});

    // Art that never gets ready holds the news back only so long.
    std::promise<void> unkept;
    // The promise has to stay alive to the end of the test: destroying it unset would make the
    // future ready with a broken-promise error and end the wait early.
    const std::shared_future<void> never = unkept.get_future().share();
    h.runtime().loader().setLoadedHook([&](const Movie&) { return never; });
    // The hook set above is still in place, but its future does not delay loadNow().
    EXPECT_FALSE(h.runtime().loader().loadNow("first")) << "at once, without waiting";
    Loaded late;
    h.runtime().loader().load("levels", record(late));
    h.frames(2);
    EXPECT_EQ(late.calls, 0);
    // The limit is real time, not a number of frames. The wait began during the frames above, so
    // sleeping for the full limit from here is sure to outlast it.
    std::this_thread::sleep_for(MovieLoader::kArtWait);
    h.frames(1);
    EXPECT_EQ(late.calls, 1);
}

// In a window the frames go on while the worker reads a movie: nothing of
// it is in the class space until the first frame after the read, and movies
// are taken in in the order they were asked for, a refusal included.
TEST(MovieLoader, AMovieReadOffTheFrameThreadIsTakenInOnTheFirstFrameAfterTheRead) {
    Harness h({.contentDir = kMovies});
    // Reads begin but do not finish until open() is called, which holds the worker in the middle
    // of the first movie for as long as the test needs.
    auto gated = std::make_shared<GatedSource>(std::make_shared<FolderSource>(kMovies));
    MovieLoader& loader = h.runtime().loader();
    loader.setSource(gated);
    // Must come before the frames below: a frame that waited for the read would block on the
    // closed gate, which this same thread opens later.
    loader.setWaitForReads(false);
    Loaded first, missing, later;
    loader.load("first", record(first));
    loader.load("nothere", record(missing));
    // Its Complete outcome below proves the order, since read before "first" is in the class space
    // it would be refused for an unknown symbol.
    loader.load("uses_first", record(later));  // needs the symbols of "first"
    // Waits until the worker has really started, or the checks below could pass simply because
    // nothing had begun.
    ASSERT_TRUE(gated->awaitReads(1));
    h.frames(5);
    EXPECT_TRUE(loader.loading());
    EXPECT_EQ(first.calls + missing.calls + later.calls, 0);
    EXPECT_FALSE(h.classes().symbol("Shared"));
    EXPECT_EQ(gated->readsBegun(), 1) << "one movie is read at a time";
    EXPECT_TRUE(h.runtime().trace().details("load").empty());

    gated->open();
    // Loads are told in the order they were asked for, so waiting for the last one covers the
    // other two.
    ASSERT_TRUE(framesUntil(h.runtime(), [&] { return later.calls > 0; }));
    EXPECT_FALSE(loader.loading());
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.outcome, Outcome::Complete);
    EXPECT_EQ(missing.outcome, Outcome::InputError);
    EXPECT_EQ(later.outcome, Outcome::Complete) << later.message;
    EXPECT_EQ(h.runtime().trace().details("load"),
              (std::vector<std::string>{"first ok", "nothere input-error", "uses_first ok"}));
}

// A line of text is measured for its fit on the worker, on fonts of its own,
// with the frame thread's measures, and the frame thread's typesetter gets
// the layout made for that.
TEST(MovieLoader, TheWorkerMeasuresTextsAsTheFrameThreadDoesAndHandsTheirLayoutsOver) {
    if (!Typesetter::shared().available()) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is needed to measure";
    const std::string question =
        R"({"name": "question", "text": "Which basket holds the seven red tomatoes?", "size": 16, "width": 150})";
    // The answer's text is measured on the worker only.
    const std::string answer = R"({"name": "answer", "text": "The green one by the gate", "size": 16, "width": 400})";
    // Holds the question alone, so that this thread never lays out the answer before the worker
    // does. The question is too long for its 150 wide box and gives the fault; the answer fits in
    // 400 and adds no fault, so the two messages can be compared for equality.
    MemorySource questionOnly;
    questionOnly.files["quiz.json"] = R"({"symbols": {"Quiz": {"frames": 1, "children": [)" + question + "]}}}";
    // Parsed directly, and so measured on this thread. The file name must match the one used
    // below, as messages contain it.
    const std::string onFrameThread = parseMovie(questionOnly, "quiz.json").message();
    ASSERT_NE(onFrameThread.find("widen the box"), std::string::npos) << onFrameThread;
    auto files = std::make_shared<MemorySource>();
    files->files["quiz.json"] =
        R"({"symbols": {"Quiz": {"frames": 1, "children": [)" + question + ", " + answer + "]}}}";

    Harness h({.contentDir = kMovies});
    h.runtime().loader().setSource(files);
    // Taken after the direct parse, so the layouts made for that are not counted against the load.
    const Typesetter::Work before = Typesetter::shared().work();
    Loaded got;
    h.runtime().loader().load("quiz", record(got));
    h.frames(1);
    EXPECT_EQ(got.outcome, Outcome::InputError);
    EXPECT_EQ(got.message, onFrameThread);
    EXPECT_EQ(Typesetter::shared().work().layouts, before.layouts) << "laid out on the worker";
    // Text, size and width are those of the answer in the JSON. With other values this would be
    // new work, and the layout count checked below would go up.
    const TextExtent measured = Typesetter::shared().measure("The green one by the gate", {16, false}, 400);
    EXPECT_TRUE(measured.fitsAcross(400));
    EXPECT_EQ(Typesetter::shared().work().layouts, before.layouts) << "the worker's layout was handed over";
}

// The loader going away while its worker reads (the app closing) waits for
// the read in hand and tells nobody anything.
TEST(MovieLoader, ALoadStillBeingReadWhenTheRuntimeEndsTellsNothing) {
    auto gated = std::make_shared<GatedSource>(std::make_shared<FolderSource>(kMovies));
    // Declared outside the block, as the loads refer to it until the harness is gone; the thread
    // is outside too, so it can be joined afterwards.
    Loaded got;
    std::thread opener;
    {
        Harness h({.contentDir = kMovies});
        h.runtime().loader().setSource(gated);
        h.runtime().loader().setWaitForReads(false);
        h.runtime().loader().load("levels", record(got));
        h.runtime().loader().load("first", record(got));
        // The first read has to be in hand before the harness ends, or there would be nothing for
        // its end to wait for.
        ASSERT_TRUE(gated->awaitReads(1));
        h.frames(2);
        ASSERT_EQ(gated->readsBegun(), 1);
        // Ending the harness waits for the read that the gate holds, so another thread has to open
        // it. The delay gives this thread time to leave the block and start that wait.
        opener = std::thread([&gated] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gated->open();
        });
    }
    opener.join();
    EXPECT_EQ(got.calls, 0);
    // "levels" is made of four files: levels.json, two level files and shared.json. A fifth read
    // would belong to "first".
    EXPECT_LE(gated->readsBegun(), 4) << "the second movie is not read once the loader is gone";
}

TEST(MovieLoader, AMovieMayUseAnEarlierMoviesSymbolsButNotRedefineThem) {
    Harness h({.contentDir = kMovies});
    // Before first.json is loaded, "Shared" is unknown.
    auto error = h.runtime().loader().loadNow("uses_first");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("names no symbol \"Shared\""), std::string::npos) << *error;

    // The refusal above leaves nothing behind: the same loader takes uses_first once the symbol it
    // needs is there.
    h.loadMovie("first");
    h.loadMovie("uses_first");
    EXPECT_TRUE(h.classes().symbol("User"));

    error = h.runtime().loader().loadNow("clash_first");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("movies/clash_first.json: symbol \"Shared\": is already defined by movie \"first.json\""),
              std::string::npos)
        << *error;
    // A clash refuses the movie as a whole, including symbols of it that clash with nothing.
    EXPECT_FALSE(h.classes().symbol("OnlyInClash"));
    // "Shared" is still the first movie's definition, known by its three frames.
    EXPECT_EQ(h.classes().symbol("Shared")->frameCount, 3);
}

// Two games may include one file of shared art: it is one definition, kept
// from the first movie; the same name defined in another file still clashes.
TEST(MovieLoader, AFileThatTwoMoviesIncludeDefinesItsClassesOnce) {
    Harness h({.contentDir = kMovies});
    h.loadMovie("levels");
    const auto tile = h.classes().symbol("Tile");
    ASSERT_TRUE(tile);
    h.loadMovie("second_game");
    // The same pointer, so the first definition was kept and not replaced by an equal one. Code
    // that already holds it goes on sharing it with the class space.
    EXPECT_EQ(h.classes().symbol("Tile"), tile);
    EXPECT_TRUE(h.classes().symbol("SecondGame"));
    EXPECT_TRUE(h.classes().sound("click"));

    auto error = h.runtime().loader().loadNow("own_tile");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("movies/own_tile.json: symbol \"Tile\": is already defined by movie \"levels.json\""),
              std::string::npos)
        << *error;
}

// Another movie is loaded in between so that lastMovie() has to come back to the earlier Movie
// object. The second request is spelled with ".json", which must still count as the same movie.
TEST(MovieLoader, LoadingAMovieAgainKeepsItsClasses) {
    Harness h({.contentDir = kMovies});
    h.loadMovie("levels");
    auto before = h.classes().symbol("Tile");
    const Movie* movie = h.runtime().loader().lastMovie();
    h.loadMovie("first");
    h.loadMovie("levels.json");
    EXPECT_EQ(h.classes().symbol("Tile"), before);
    EXPECT_EQ(h.runtime().loader().lastMovie(), movie);
}

// A file of a movie that cannot be read is refused for the system's own
// reason, naming it, before anything else is read or opened; and nothing that
// only follows from its absence (a symbol of it that others name) is told.
TEST(MovieLoader, AFileThatCannotBeReadIsRefusedForItsRealReasonAlone) {
    // The process id keeps test runs at the same time out of each other's folders; what an earlier
    // run with the same id left is removed first.
    const fs::path root = fs::path(::testing::TempDir()) / ("movie_odd_files_" + std::to_string(::getpid()));
    const fs::path content = root / "content";
    fs::remove_all(root);
    fs::create_directories(content / "locked");
    // Open to the unprivileged user whatever the umask.
    for (const auto& dir : {root, content}) fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read |
                                                                   fs::perms::group_exec | fs::perms::others_read |
                                                                   fs::perms::others_exec);
    std::ofstream(root / "outside.json") << R"({"symbols": {"Part": {}}})";
    std::ofstream(content / "locked" / "part.json") << R"({"symbols": {"Part": {}}})";
    std::ofstream(content / "unreadable.json") << R"({"symbols": {"Part": {}}})";
    // Rights are taken away only after the files are written: nothing could be created in "locked"
    // afterwards.
    fs::permissions(content / "unreadable.json", fs::perms::none);
    fs::permissions(content / "locked", fs::perms::none);
    // A symbolic link may be made before its target exists, which is what lets the two point at
    // each other.
    fs::create_symlink("loop_b.json", content / "loop_a.json");
    fs::create_symlink("loop_a.json", content / "loop_b.json");
    // Reading this device never comes to an end, so the loader has to refuse it by its type, not
    // by what it reads.
    fs::create_symlink("/dev/zero", content / "zero.json");
    // The target is valid JSON that anyone may read, so the refusal can come only from where the
    // link leads.
    fs::create_symlink(root / "outside.json", content / "linked.json");
    fs::create_directories(content / "folder.json");
    // Opening a pipe for reading normally blocks until someone writes to it, so a loader that
    // opened first and checked afterwards would hang here.
    ASSERT_EQ(::mkfifo((content / "pipe.json").c_str(), 0644), 0);
    {
        // 300 MB of nothing: a sparse file.
        std::ofstream(content / "huge.json") << "";
        // Extends the file without writing data. The limit in the expected message, 67108864
        // bytes, is 64 * 1024 * 1024.
        fs::resize_file(content / "huge.json", 300'000'000);
    }
    struct Case {
        const char* include;
        const char* reason;
    };
    const Case cases[] = {
        {"unreadable.json", "permission denied"},
        {"locked/part.json", "permission denied"},
        {"loop_a.json", "a loop of symbolic links"},
        {"zero.json", "a character device, not a regular file"},
        {"pipe.json", "a named pipe, not a regular file"},
        {"folder.json", "a folder, not a regular file"},
        {"huge.json", "too large: 300000000 bytes, more than 67108864"},
        {"linked.json", "it leads out of the content folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.include);
        // Written anew for each case. The temporary stream closes at the end of the statement, so
        // the text is on disk before the load. "Part" stays undefined because the include fails,
        // and the exact comparison below shows that this is not reported as a second fault.
        std::ofstream(content / "main.json")
            << R"({"include": [")" << c.include << R"("], "symbols": {"Main": {"children": [{"symbol": "Part"}]}}})";
        // Root passes over permission bits, so run as root the "permission denied" cases would be
        // read without trouble. A load that succeeds gives "loaded", which matches none of the
        // reasons.
        const std::string message = asUnprivilegedUser([&] {
            Harness h({.contentDir = content});
            return h.runtime().loader().loadNow("main").value_or("loaded");
        });
        EXPECT_EQ(message, "content/main.json: include \"" + std::string(c.include) + "\" cannot be read (content/" +
                               c.include + "): " + c.reason);
        // The same file as the movie's main file.
        const std::string name = fs::path(c.include).stem().string();
        // "locked/part.json" comes down to "part", which lies in a subfolder and so cannot be
        // asked for as a main file.
        if (name == "part") continue;
        const std::string direct = asUnprivilegedUser([&] {
            Harness h({.contentDir = content});
            return h.runtime().loader().loadNow(name).value_or("loaded");
        });
        EXPECT_EQ(direct, "content/" + name + ".json: cannot be read: " + c.reason);
    }
    // Without its rights back, the folder could not be listed and emptied by an ordinary user.
    // unreadable.json needs no such step, as deleting a file takes rights on its folder only.
    fs::permissions(content / "locked", fs::perms::owner_all);
    fs::remove_all(root);
}

TEST(MovieLoader, StartDocumentPutsTheDocumentClassOnTheStage) {
    Harness h({.contentDir = kMovies});
    std::string error;
    // One call loads the movie, makes an object of its document class, puts it on the stage and
    // takes over the movie's frame rate. On failure it returns null and leaves the reason in the
    // string.
    auto doc = startDocument(h.runtime(), "levels", &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(h.stage().frameRate(), 30);
    EXPECT_EQ(doc->parent(), &h.stage());
    // The document comes back as a more general type; the cast shows that it is a clip and gives
    // access to its symbol.
    auto clip = std::dynamic_pointer_cast<MovieClip>(doc);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->symbol()->name, "Levels");
    EXPECT_TRUE(clip->findChildByName("one"));

    EXPECT_FALSE(startDocument(h.runtime(), "first", &error));  // a library without a document
    EXPECT_NE(error.find("no \"documentClass\""), std::string::npos) << error;
    EXPECT_FALSE(startDocument(h.runtime(), "nothere", &error));
    EXPECT_NE(error.find("no movie \"nothere\""), std::string::npos) << error;
}

// The sample movie: it loads, plays and shows its pieces without a single
// strict-mode diagnostic (the harness fails the test on any).
TEST(MovieLoader, SampleMovieLoadsAndPlays) {
    // No content folder is given, so the sample comes from the harness's default one.
    Harness h;
    std::string error;
    auto doc = startDocument(h.runtime(), "sample", &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(h.stage().frameRate(), 25);
    EXPECT_FALSE(h.classes().soundNames().empty());
    // At 25 frames a second this is 4.8 seconds of the movie. The button is looked for after each
    // frame, so even a gap of one frame fails the test and is named.
    for (int i = 0; i < 120; ++i) {
        h.frames(1);
        EXPECT_TRUE(h.find("playButton")) << "frame " << i;
    }
    // After all those frames the button must still take a tap, not just be found.
    EXPECT_TRUE(h.tap("playButton"));
}

}  // namespace
}  // namespace rt::testing
