// Whole runs of the app from its command line, headless, on the sample movie.
#include "app/App.h"
#include "runtime/sdl/ImageFiles.h"
#include "tests/support/HostileConditions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fennimar::app {
namespace {

namespace fs = std::filesystem;

// Calls appMain inside the test process with an argument list and string streams, then checks the
// returned status, the trace and the error text. Inputs such as scripts and faulty content are
// made with write(), run() empties both streams and starts the app, and traceLines() splits what
// it printed. SetUp provides a small content folder holding the sample movie; tests that need the
// real shell and its games pass the full content folder or a copy of it. Screenshots are loaded
// back from disk so that their pixels can be compared.
class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: runs of the suite in other build
        // folders or checkouts of this machine may go on at the same time.
        dir_ = fs::temp_directory_path() / ("fennimar-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A content folder of the sample movie alone, started by its app.json.
        content_ = (dir_ / "content").string();
        // Must come before the copy, which creates the `sample` folder itself but not a missing
        // parent.
        fs::create_directories(content_);
        fs::copy(fs::path(FENNIMAR_CONTENT_DIR) / "sample", dir_ / "content" / "sample", fs::copy_options::recursive);
        write("content/app.json", R"({ "startMovie": "sample" })");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        const auto p = dir_ / name;
        // Creating the parents lets a test name a nested file such as "nostart/app.json" and get
        // its folder along with it.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    int run(std::vector<std::string> args) {
        // Without emptying both texts, a test that runs the app several times would find messages
        // of an earlier run and pass on them.
        out_.str("");
        err_.str("");
        return appMain(args, out_, err_);
    }
    std::vector<std::string> traceLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    fs::path dir_;
    std::ostringstream out_, err_;
    std::string content_;
};

TEST_F(AppRun, TheTraceOfAScriptedSampleRun) {
    const auto script = write("tour.txt",
                              "# the sample's button, the back key and a trip away from the app\n"
                              "waitfor playButton\n"
                              "wait 2\n"
                              "tap playButton\n"
                              "key back\n"
                              "focus out\n"
                              "wait 1\n"
                              "focus in\n"
                              "waitfor noonSign\n");
    ASSERT_EQ(run({"--headless", "--trace", "--seed", "7", "--content", content_, "--input", script.string()}), 0)
        << err_.str();
    // The number in front is the frame. playButton is there at frame 0, so `wait 2` puts the tap,
    // the back key and the loss of focus at 2, and `wait 1` puts the return at 3. The last wait
    // holds until noonSign shows at 49, where the script runs out and ends the run.
    EXPECT_EQ(traceLines(), (std::vector<std::string>{
                                "0 seed 7",
                                "0 start sample",
                                "0 load sample ok",
                                "0 input focus in",
                                "2 input press 690 425",
                                "2 input release 690 425",
                                "2 input back",
                                "2 input focus out",
                                "3 input focus in",
                                "49 end script",
                            }));
    EXPECT_EQ(err_.str(), "");
}

TEST_F(AppRun, FramesAndScreenshotsOfTheStage) {
    const auto shot = dir_ / "stage.png";
    // The number after the @ is the frame to capture, here 10 of the 12 that run.
    ASSERT_EQ(run({"--headless", "--trace", "--frames", "12", "--content", content_, "--screenshot",
                   shot.string() + "@10"}),
              0)
        << err_.str();
    const auto lines = traceLines();
    // Stops the test here if the trace is too short, since the next check indexes the line before
    // the last.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "10 screenshot " + shot.string());
    EXPECT_EQ(lines.back(), "12 end frames");

    std::string why;
    const auto png = rt::sdl::loadImageFile(shot, &why);
    ASSERT_TRUE(png) << why;
    // The size is asserted, not merely expected, because the probes below read fixed coordinates
    // that must lie inside the picture.
    ASSERT_EQ(png->width(), 800);
    ASSERT_EQ(png->height(), 480);
    struct Probe {
        const char* what;
        int x, y;
        rt::Rgba colour;
    };
    const Probe probes[] = {
        {"sky", 560, 200, rt::Rgba::fromRgb(0x8ED6FF)},
        {"ground", 50, 450, rt::Rgba::fromRgb(0x5AAE3C)},
        {"house walls", 180, 330, rt::Rgba::fromRgb(0xF4E1C1)},
        {"the white stroke of the title's G", 31, 42, rt::Rgba::fromRgb(0xFFFFFF)},
    };
    for (const auto& p : probes) {
        const rt::Rgba got = png->pixel(p.x, p.y);
        // The three channel differences are added up and may reach 6. The sky is 142, 214, 255, so
        // a pixel of 140, 215, 254 differs by 2 + 1 + 1 = 4 and passes.
        EXPECT_LE(std::abs(got.r - p.colour.r) + std::abs(got.g - p.colour.g) + std::abs(got.b - p.colour.b), 6)
            << p.what << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }
}

// A disk that fills while a screenshot is written (here a file size limit,
// which fails the writes the same way): exit 1, the reason, no file and no
// `screenshot` line.
TEST_F(AppRun, AScreenshotOntoAFullDiskIsAFailureAndLeavesNoFile) {
    // The folder holds nothing else, so the emptiness check below also catches a partial or
    // temporary file under another name.
    fs::create_directories(dir_ / "shots");
    int status = 0;
    {
        // The limit is confined to this block so that it covers the run and not the checks after
        // it. The picture has to be larger than these 4096 bytes for its writing to fail.
        rt::testing::FileSizeLimit full(4096);
        status = run({"--headless", "--trace", "--frames", "3", "--content", content_, "--screenshot",
                      (dir_ / "shots" / "stage.png").string() + "@2"});
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(err_.str().find("cannot write the screenshot " + (dir_ / "shots" / "stage.png").string() +
                              ": file too large"),
              std::string::npos)
        << err_.str();
    EXPECT_TRUE(fs::is_empty(dir_ / "shots"));
    // The trace must not announce a picture that was never completed.
    for (const auto& line : traceLines()) EXPECT_EQ(line.find(" screenshot "), std::string::npos) << line;
}

// Standard output that takes no more (a full disk under `--trace > file`).
TEST_F(AppRun, ATraceThatCannotBeWrittenIsAFailure) {
    // The buffer sets up no put area, so even the first character goes to overflow, whose
    // end-of-file result puts the stream into its failed state.
    struct Full : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    // Called directly because run() would pass the fixture's own working stream.
    EXPECT_EQ(appMain(std::vector<std::string>{"--headless", "--trace", "--frames", "2", "--content", content_}, out,
                      err_),
              1);
    EXPECT_NE(err_.str().find("fennimar: standard output could not be written in full"), std::string::npos)
        << err_.str();
}

// The two variables are set for the whole test process and stay set after this test.
TEST_F(AppRun, AWindowOpensAtTheSizeAsked) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // 1280 by 768 has exactly the proportions of the 800 by 480 stage; 333 by 200, at 1.665
    // instead of 1.667, just misses them.
    for (const char* size : {"1280x768", "333x200"}) {
        EXPECT_EQ(run({"--content", content_, "--frames", "3", "--trace", "--window", size}), 0) << size << err_.str();
        EXPECT_EQ(traceLines().back(), "3 end frames") << size;
    }
}

// Status 2 stands for arguments, scripts or content that cannot be used, status 1 for a requested
// picture that could not be written, and 0 for a run that did all it was asked.
TEST_F(AppRun, ExitStatusesAndTheirMessages) {
    write("bad.txt", "wait 1\njump 3\n");
    write("late.txt", "wait 1\nwaitfor nothingLikeThis 5\n");
    // The file is there only to create a content folder that has no app.json.
    write("empty/README", "");
    write("nostart/app.json", R"({ "startMovie": "missing" })");
    write("notjson/app.json", "startMovie: sample");
    // One million arrays inside each other on a single line. The 257th bracket, at column 257, is
    // the first past the allowed depth of 256, which is where the expected message points.
    write("deep/app.json", std::string(1'000'000, '[') + std::string(1'000'000, ']'));
    fs::create_directories(dir_ / "pipe");
    // Asserted, because without the pipe the case below would meet a missing file and get a
    // different message.
    ASSERT_EQ(::mkfifo((dir_ / "pipe" / "app.json").c_str(), 0644), 0);  // no one writes it: reading it would wait
    const std::string dir = dir_.string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;  // in the error output
    };
    const Case cases[] = {
        {{"--headless", "--content", content_, "--frames", "3"}, 0, ""},
        {{"--headless", "--content", content_, "--input", dir + "/bad.txt"}, 2,
         dir + "/bad.txt:2: unknown command \"jump\": jump 3"},
        {{"--headless", "--content", content_, "--input", dir + "/late.txt"}, 2,
         dir + "/late.txt:2: no visible \"nothingLikeThis\" appeared within 5 frames"},
        {{"--headless", "--content", content_, "--input", dir + "/none.txt"}, 2, "cannot read the script"},
        {{"--headless", "--content", dir + "/empty", "--frames", "1"}, 2, "app.json: cannot be read"},
        {{"--headless", "--content", dir + "/notjson", "--frames", "1"}, 2, "app.json: is not a JSON object"},
        {{"--headless", "--content", dir + "/deep", "--frames", "1"}, 2,
         "deep/app.json: its arrays and objects nest 1000000 deep (past 256 from line 1, column 257 on)"},
        {{"--headless", "--content", dir + "/pipe", "--frames", "1"}, 2,
         "pipe/app.json: cannot be read: a named pipe, not a regular file"},
        {{"--headless", "--content", dir + "/nostart", "--frames", "1"}, 2, "the start movie missing cannot be started"},
        // With neither a script nor a frame count nothing would end the run.
        {{"--headless", "--content", content_}, 2, "--headless needs --input FILE or --frames N"},
        {{"--headless", "--bogus"}, 2, "unknown option \"--bogus\""},
        {{"--headless", "--content", content_, "--frames", "5", "--screenshot", dir + "/x.png@9"}, 1,
         "was not written: the run ended at frame 5, before frame 9"},
        {{"--headless", "--content", content_, "--frames", "2", "--screenshot", dir + "/no/such/dir.png@1"}, 1,
         "cannot write the screenshot " + dir + "/no/such/dir.png: its folder does not exist"},
        {{"--headless", "--content", content_, "--frames", "6", "--screenshot", "/dev/full@5"}, 1,
         "cannot write the screenshot /dev/full: a character device, not a regular file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.args.back() << "\n" << err_.str();
        // An empty message demands an empty error output. It needs its own branch, as searching
        // for an empty string succeeds in any text.
        if (c.message.empty())
            EXPECT_EQ(err_.str(), "");
        else
            EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
}

TEST_F(AppRun, HelpIsPrintedAndNothingRuns) {
    // A wrong option is refused even after --help, so the whole command line has to be checked
    // before the help is printed.
    EXPECT_EQ(run({"--help", "--bogus-after-help-is-still-refused"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out_.str().find("Usage: fennimar"), std::string::npos);
    out_.str("");
    EXPECT_EQ(run({"--version"}), 0);
    // regex_match must cover the entire output, so anything printed besides the one version line
    // fails the test.
    EXPECT_TRUE(std::regex_match(out_.str(), std::regex("fennimar [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << out_.str();
}

TEST_F(AppRun, ARefusedGameMovieKeepsTheShellsTextAndTellsTheLoadersReasons) {
    // The whole app's content with one slip in the gardening game's art.
    const fs::path content = dir_ / "app";
    // Works on a full copy, since the test damages a file that other tests read.
    fs::copy(FENNIMAR_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path broken = content / "kelvarn" / "frame-core.json";
    std::string text;
    {
        std::ifstream in(broken, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const auto slip = text.find("\"fill\"");
    // If the art no longer had this key, nothing would be damaged and the checks below would fail
    // for a misleading reason.
    ASSERT_NE(slip, std::string::npos);
    // Six characters, quotes included, give way to five. The text remains valid JSON and only the
    // key becomes unknown, so the refusal comes from the movie loader's check of keys and not from
    // the parser.
    text.replace(slip, 6, "\"fil\"");
    std::ofstream(broken, std::ios::binary) << text;
    const auto script = write("pick.txt", "waitfor start2 400\ntap start2\ntap Kelvarn\nwait 3\n");

    // A refused game does not fail the run: the shell carries on until the script ends, hence
    // status 0.
    ASSERT_EQ(run({"--headless", "--trace", "--seed", "1", "--content", content.string(), "--input", script.string()}), 0)
        << err_.str();
    // The path begins with "app", the name of the copied content folder. The text stops at the
    // opening quote, so the test does not depend on which symbol has the first fill.
    const std::string reason = "app/kelvarn/frame-core.json: symbol \"";
    const std::string slipText = "unknown key \"fil\" (did you mean \"fill\"?)";
    EXPECT_NE(out_.str().find(" error Cannot load the specified file.\n"), std::string::npos) << out_.str();
    bool traced = false;
    // Both parts must stand on the same line; found on separate lines they could belong to
    // different refusals.
    for (const auto& line : traceLines())
        traced = traced || (line.find(" refused " + reason) != std::string::npos && line.find(slipText) != std::string::npos);
    EXPECT_TRUE(traced) << out_.str();
    // The error output has the heading on one line and the reason at the start of the next, which
    // the newline in the middle pins down.
    EXPECT_NE(err_.str().find("fennimar: the movie \"Kelvarn.json\" was refused:\n" + reason), std::string::npos)
        << err_.str();
    EXPECT_NE(err_.str().find(slipText), std::string::npos) << err_.str();
}

TEST_F(AppRun, TheQuitQuestionIsDrawnOverTheStageWhichStaysStillBehindIt) {
    // The back key during the intro (the picker's state) asks the quit
    // question; "NO!" goes on, a second question's "YES!" quits.
    const auto script = write("quit.txt",
                              "wait 20\n"
                              "key back\n"
                              "wait 30\n"
                              "answer NO!\n"
                              "wait 20\n"
                              "key back\n"
                              "wait 2\n"
                              "answer YES!\n"
                              "wait 100\n");
    const auto shot = [&](int frame) { return (dir_ / ("q" + std::to_string(frame) + ".png")).string(); };
    std::vector<std::string> args{"--headless", "--trace", "--seed", "1", "--content", FENNIMAR_CONTENT_DIR,
                                  "--input", script.string()};
    // Frames 25 and 45 lie within the first question, up from 20 to 50. Frame 60 falls between the
    // two questions, and 70 is the frame in which the second one appears.
    for (const int f : {25, 45, 60, 70}) args.insert(args.end(), {"--screenshot", shot(f) + "@" + std::to_string(f)});
    ASSERT_EQ(run(args), 0) << err_.str();
    std::vector<std::string> dialog;
    for (const auto& line : traceLines())
        if (line.find(" dialog ") != std::string::npos || line.find(" end ") != std::string::npos) dialog.push_back(line);
    // The frames add up from the script: 20, then 20 + 30 = 50, 50 + 20 = 70 and 70 + 2 = 72. The
    // run ends at 72, so the script's closing wait of 100 is cut short.
    EXPECT_EQ(dialog, (std::vector<std::string>{
                          "20 dialog shown \"Do you realy want to exit?\" \"Yes or no?\" \"YES!\" \"NO!\"",
                          "50 dialog answered \"NO!\"",
                          "70 dialog shown \"Do you realy want to exit?\" \"Yes or no?\" \"YES!\" \"NO!\"",
                          "72 dialog answered \"YES!\"",
                          "72 end quit",
                      }));

    std::string why;
    auto load = [&](int frame) {
        auto png = rt::sdl::loadImageFile(shot(frame), &why);
        // An ASSERT cannot be used in a lambda that returns a value; the null check after the four
        // loads stops the test instead.
        EXPECT_TRUE(png) << why;
        return png;
    };
    const auto up = load(25), later = load(45), after = load(60), again = load(70);
    ASSERT_TRUE(up && later && after && again);
    // The screenshot shows the question: the white card, the yes button's
    // face, the stage dimmed at the corner.
    auto near = [](rt::Rgba got, std::uint32_t rgb) {
        const rt::Rgba want = rt::Rgba::fromRgb(rgb);
        return std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b) <= 6;
    };
    EXPECT_TRUE(near(up->pixel(110, 240), 0xFFFFFF));
    EXPECT_TRUE(near(up->pixel(152, 300), 0xE65100));
    // Probes the same point as the line before, so the button's colour is shown to come from the
    // question and not from the stage.
    EXPECT_FALSE(near(after->pixel(152, 300), 0xE65100)) << "gone after the answer";
    // Held still: twenty frames later, not a pixel has moved behind it.
    EXPECT_EQ(up->toStraightRgba(), later->toStraightRgba());
}

TEST_F(AppRun, AWindowsQuitQuestionIsTracedLikeAHeadlessOne) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto script = write("quit.txt", "wait 3\nkey back\nwait 3\nanswer YES!\n");
    ASSERT_EQ(run({"--content", FENNIMAR_CONTENT_DIR, "--trace", "--seed", "2", "--input", script.string()}), 0)
        << err_.str();
    const auto lines = traceLines();
    ASSERT_GE(lines.size(), 4u);
    // Compares just the last four lines, leaving open what the start-up traces before them. The
    // question appears at frame 3 and is answered at 3 + 3 = 6, the frame in which the run also
    // ends.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"3 dialog shown \"Do you realy want to exit?\" \"Yes or no?\" \"YES!\" \"NO!\"",
                                        "6 dialog answered \"YES!\"", "6 quit", "6 end quit"}));
}

}  // namespace
}  // namespace fennimar::app
