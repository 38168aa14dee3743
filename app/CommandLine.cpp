/*
 * Turns the program's arguments into an Options value or one error message, and holds the texts
 * behind --help and --version. parseCommandLine walks the arguments once, left to right, and stops
 * at the first it cannot accept; rules about combinations of options are checked after the walk.
 * The small value parsers return nothing on bad input and leave the wording of the message to
 * parseCommandLine. Nothing is printed or started here: the caller looks at the error first, then
 * at help and version, and only then runs the app.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace fennimar::app {

std::optional<std::uint64_t> parseCount(std::string_view text) {
    std::uint64_t value = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a leading run of digits, so comparing end with the end of the text is
    // what refuses "12x". A number past 64 bits, such as 18446744073709551616, is refused through
    // ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first x: "800x480" gives "800" and "480". A missing side, as in "800x", leaves an
// empty text, and a second x, as in "1x2x3", stays in the height; parseCount refuses both.
std::optional<WindowSize> parseWindowSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = parseCount(text.substr(0, x));
    const auto height = parseCount(text.substr(x + 1));
    // The range is checked on the 64-bit value, before the casts to int below, so a huge side
    // cannot wrap round into a valid one.
    auto fits = [](const std::optional<std::uint64_t>& side) {
        return side && *side >= 1 && *side <= static_cast<std::uint64_t>(kMaxWindowSide);
    };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return WindowSize{static_cast<int>(*width), static_cast<int>(*height)};
}

namespace {

std::optional<Screenshot> parseScreenshot(const std::string& value) {
    const auto at = value.rfind('@');
    if (at == std::string::npos || at == 0) return std::nullopt;
    const auto frame = parseCount(std::string_view(value).substr(at + 1));
    if (!frame) return std::nullopt;
    return Screenshot{value.substr(0, at), *frame};
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string> args) {
    ParsedCommandLine out;
    Options& o = out.options;
    // Returns a copy of the result with the message set. Options read before the failure stay in
    // it, so a caller must test error before using them.
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because the part from '=' on is cut off below; args[i] keeps the argument as it
        // was typed.
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.starts_with("--")) {
            // The first '=' ends the name, so "--input=a=b" names the file a=b. Short options are
            // not split: "-h=1" matches nothing and ends as an unknown option.
            if (auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        // True when nothing was attached with '='; "--trace=yes" is refused instead of having its
        // value dropped.
        auto flag = [&]() {
            return !inlineValue.has_value();
        };
        // Taking the next argument moves i on, so the loop does not read that value as an option.
        // Call it at most once for an option, and not before the option is known to take a value.
        // An inline value wins even when empty: "--frames=" yields an empty text, not the argument
        // after it.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            if (!flag()) return fail(arg + " takes no value");
            o.help = true;
        } else if (arg == "--version") {
            if (!flag()) return fail(arg + " takes no value");
            o.version = true;
        } else if (arg == "--headless") {
            if (!flag()) return fail(arg + " takes no value");
            o.headless = true;
        } else if (arg == "--fullscreen") {
            if (!flag()) return fail(arg + " takes no value");
            o.fullScreen = true;
        } else if (arg == "--trace") {
            if (!flag()) return fail(arg + " takes no value");
            o.trace = true;
        } else if (arg == "--frames" || arg == "--seed") {
            const auto v = value();
            if (!v) return fail(arg + " needs a number");
            const auto n = parseCount(*v);
            // Given twice, --frames or --seed keeps the last number, while each --screenshot adds
            // to the list.
            if (!n) return fail(arg + " needs a whole number of 0 or more, not \"" + *v + "\"");
            (arg == "--frames" ? o.frames : o.seed) = *n;
        } else if (arg == "--input" || arg == "--content") {
            const auto v = value();
            // An empty path is refused here, whether it comes from "--input=" or from an empty
            // argument.
            if (!v || v->empty()) return fail(arg + " needs a " + (arg == "--input" ? "file" : "folder"));
            (arg == "--input" ? o.input : o.content) = std::filesystem::path(*v);
        } else if (arg == "--screenshot") {
            const auto v = value();
            if (!v) return fail(arg + " needs FILE@FRAME");
            const auto shot = parseScreenshot(*v);
            if (!shot) return fail(arg + " needs FILE@FRAME (e.g. stage.png@50), not \"" + *v + "\"");
            o.screenshots.push_back(*shot);
        } else if (arg == "--window") {
            const auto v = value();
            if (!v) return fail(arg + " needs a size WxH");
            const auto size = parseWindowSize(*v);
            if (!size)
                return fail(arg + " needs a size WxH (e.g. 1280x768, each side 1 to " +
                            std::to_string(kMaxWindowSide) + "), not \"" + *v + "\"");
            o.window = *size;
        } else {
            // Quotes args[i] and not arg, so the message shows the value after '=' too. No branch
            // has called value() at this point, so i still marks the unknown option.
            return fail("unknown option \"" + args[i] + "\" (see --help)");
        }
    }
    // Checked after the loop, so the order of the options does not matter: "--headless --frames
    // 10" and "--frames 10 --headless" are equal. Help and version are let through because they
    // end before any run starts.
    if (o.headless && !o.input && !o.frames && !o.help && !o.version)
        return fail("--headless needs --input FILE or --frames N: a headless run has no window to close, "
                    "so without them it would never end (see --help)");
    if (o.headless && o.window) return fail("--window needs a window: a headless run has none (see --help)");
    if (o.headless && o.fullScreen) return fail("--fullscreen needs a window: a headless run has none (see --help)");
    return out;
}

std::string versionText() { return std::string("fennimar ") + FENNIMAR_VERSION + "\n"; }

// The text starts right after the opening parenthesis, so no blank line comes first, and it brings
// its own last newline, as the caller prints it unchanged. Its numbers are plain text: the 800 x
// 480 here has to be kept in step with kStageWidth and kStageHeight in app/App.cpp.
std::string helpText() {
    return R"(Usage: fennimar [options]

Plays the app in a window, or headless for tests and scripts.

Options:
  --headless           run without a window or audio device, on a virtual clock,
                       for scripts and tests; needs --input or --frames
  --frames N           stop after N displayed frames
  --input FILE         run a script of input commands (see below)
  --trace              print one line per observable event: "<frame> <kind> <detail>"
  --screenshot FILE@N  write a PNG of the stage (800 x 480) at frame N; may be repeated
  --seed S             seed of the random source (default: from the clock; the
                       trace names the seed)
  --content DIR        the folder of the movie files (default: the project's content)
  --window WxH         open the window at W x H (default 800x480); the stage
                       is stretched over it
  --fullscreen         open full screen (the stage stretched over the whole
                       screen); F11 turns full screen off and on, back to the
                       window's size
  --help               print this text
  --version            print the version

Script commands, one a line, run in order between frames:
  wait N               advance N frames
  waitfor NAME [NAME ...] [MAX]
                       advance until a visible object of one of the names is on
                       the stage, failing after MAX frames (default 2000)
  tap NAME             press and release on the first visible object named NAME
                       that a press there reaches
  press X Y            press at stage point X Y
  release X Y          release at stage point X Y
  move X Y             move the pointer to stage point X Y
  key back             press the back key
  focus out            the app loses the focus
  focus in             the app gets the focus back
  answer LABEL         press the button LABEL of the question up over the stage
                       (the quit question's "YES!" or "NO!")
  gate right|wrong     answer the grown-up's gate before a web page (a window
                       only) with its right number (the page opens) or a wrong one
  if NAME ... [else ...] end
                       the first lines if a visible NAME is on the stage now,
                       else the lines after else
  repeat N ... end     the lines inside N times; break leaves the innermost
  include FILE         the script FILE here (relative to this script's folder)
  # ...                a comment (also after a command)

A headless run ends when the app quits, at --frames, or when the script ends.
To play in a window, run it where there is a display (a desktop session), or
under a virtual one: xvfb-run -a ./run.sh.
A windowed run ends when the app quits, at --frames, or when the window closes.
SIGTERM, SIGINT and SIGHUP end any run as a closed window does (exit status 0).

Keys in a window: Escape or Backspace is the back key (and answers "NO!" to the
quit question); Enter answers "YES!"; F11 turns full screen on or off. A web
page opens only after a grown-up has answered the gate's sum.

Exit status: 0 on a normal end; 1 when the app cannot run (no display, a
screenshot not written); 2 for a bad command line, a bad or failed script line,
or a start movie that cannot be started.
)";
}

}  // namespace fennimar::app
