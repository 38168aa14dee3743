// The command line: every option, and what is refused.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fennimar::app {
namespace {

// Takes the vector by value so that a test can write its arguments as a braced list. The program's
// own name is not among them: parse({}) is a command line without options.
ParsedCommandLine parse(std::vector<std::string> args) { return parseCommandLine(args); }

TEST(CommandLine, ReadsEveryOption) {
    // Both ways of giving a value are mixed here, "--frames 100" as two arguments and
    // "--input=play.txt" as one, and --screenshot comes twice to show that its requests add up in
    // order.
    const auto p = parse({"--headless", "--frames", "100", "--input=play.txt", "--trace", "--screenshot",
                          "a.png@5", "--screenshot=dir/b@c.png@0", "--seed", "42", "--content", "art"});
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.trace);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.frames, 100u);
    EXPECT_EQ(o.input, std::filesystem::path("play.txt"));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.content, std::filesystem::path("art"));
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    EXPECT_EQ(o.screenshots[0].frame, 5u);
    EXPECT_EQ(o.screenshots[1].file, "dir/b@c.png");  // the frame follows the last '@'
    EXPECT_EQ(o.screenshots[1].frame, 0u);

    // An empty command line is no error: the switches are off, and the frame count and the seed
    // test as false.
    const auto none = parse({});
    EXPECT_EQ(none.error, "");
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.frames);
    EXPECT_FALSE(none.options.seed);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    // A headless run needs --frames or --input, and either is enough on its own; with neither it
    // is refused, as the table of the next test shows.
    EXPECT_EQ(parse({"--headless", "--frames", "1"}).error, "");
    EXPECT_EQ(parse({"--headless", "--input", "play.txt"}).error, "");
    // The letter between the two sides may be a small or a capital x.
    EXPECT_EQ(parse({"--window", "1920x1080"}).options.window, (WindowSize{1920, 1080}));
    EXPECT_EQ(parse({"--window=2560X1600"}).options.window, (WindowSize{2560, 1600}));
    const auto full = parse({"--fullscreen", "--window", "1280x768"});
    EXPECT_TRUE(full.options.fullScreen);
    EXPECT_EQ(full.options.window, (WindowSize{1280, 768})) << "the size F11 goes back to";
    EXPECT_FALSE(none.options.fullScreen);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a part that the error must contain, so some cases give only the quoted
    // value. The long seed is larger than any 64-bit number and is refused instead of wrapping
    // round.
    const Case cases[] = {
        {{"--frame", "3"}, "unknown option \"--frame\""},
        {{"stage.png"}, "unknown option \"stage.png\""},
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "-1"}, "--frames needs a whole number of 0 or more, not \"-1\""},
        {{"--frames", "1.5"}, "not \"1.5\""},
        {{"--frames", "12abc"}, "not \"12abc\""},
        {{"--seed", "99999999999999999999999"}, "--seed needs a whole number"},
        {{"--screenshot", "shot.png"}, "--screenshot needs FILE@FRAME"},
        {{"--screenshot", "@5"}, "--screenshot needs FILE@FRAME"},
        {{"--screenshot", "a.png@"}, "--screenshot needs FILE@FRAME"},
        {{"--input"}, "--input needs a file"},
        {{"--content="}, "--content needs a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--trace"}, "--headless needs --input FILE or --frames N"},
        {{"--version=2"}, "--version takes no value"},
        {{"--window"}, "--window needs a size WxH"},
        {{"--window", "800"}, "--window needs a size WxH (e.g. 1280x768, each side 1 to 16384), not \"800\""},
        {{"--window", "0x480"}, "not \"0x480\""},
        {{"--window", "800x-1"}, "not \"800x-1\""},
        {{"--window", "20000x480"}, "not \"20000x480\""},
        {{"--window", "800x480x2"}, "not \"800x480x2\""},
        {{"--headless", "--frames", "1", "--window", "800x480"}, "--window needs a window"},
        {{"--headless", "--frames", "1", "--fullscreen"}, "--fullscreen needs a window"},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
    };
    for (const auto& c : cases) {
        const auto p = parse(c.args);
        // The first argument names the case in a failure, so a case needs at least one. A line
        // that is wrongly accepted fails here too, as its empty error contains none of the
        // messages.
        EXPECT_NE(p.error.find(c.message), std::string::npos) << c.args[0] << ": " << p.error;
    }
}

TEST(CommandLine, HelpNamesEveryOptionAndCommand) {
    const std::string help = helpText();
    // These are plain substrings, so the help may change its order and layout but not the spelling
    // of these words. An option or script command added later is checked only once it is put in
    // this list.
    for (const char* word : {"--headless", "--frames N", "--input FILE", "--trace", "--screenshot FILE@N",
                             "--seed S", "--content DIR", "--window WxH", "--version", "wait N", "waitfor NAME [NAME ...] [MAX]", "if NAME",
                             "repeat N", "break", "include FILE", "xvfb-run -a ./run.sh", "tap NAME", "press X Y",
                             "release X Y", "move X Y", "key back", "focus out", "focus in", "answer LABEL",
                             "--fullscreen", "F11", "gate right|wrong", "SIGTERM"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace fennimar::app
