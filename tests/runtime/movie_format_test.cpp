/*
 * Feeds small movie files, kept as strings in a MemorySource, to the movie parser and checks
 * either the data model that comes out or the errors that were collected. Most tests go through
 * parse(), which supplies a picture and a sound to refer to; those that need an included file fill
 * a source of their own and call parseMovie. Errors are compared by wording and often by number as
 * well, so that one fault is not reported several times over. The path rules and the JSON depth
 * scan are also called directly. Many of the limits are tried at the last value allowed and at the
 * first one refused.
 */
#include "runtime/movie/MovieFormat.h"
#include "runtime/text/Typesetter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rt {
namespace {

// The text becomes "m.json", which is why the messages expected below begin with that name. The
// picture and the sound are empty: for the parser it is enough that they exist. A test that wants
// a missing file names one not listed here.
MovieParseResult parse(const std::string& text, MovieParseOptions options = {}) {
    MemorySource src;
    src.files["m.json"] = text;
    src.files["img/pic.png"] = "";
    src.files["sounds/hit.ogg"] = "";
    return parseMovie(src, "m.json", options);
}

// Returns a reference into the movie, so the movie must outlive it. An unknown name throws, which
// fails the test with that name in the message.
const SymbolDef& symbolOf(const Movie& m, const std::string& name) {
    for (const auto& s : m.symbols)
        if (s->name == name) return *s;
    throw std::runtime_error("no symbol " + name);
}

TEST(MovieFormat, ShortAndLongFormsGiveTheSameDataModel) {
    auto r = parse(R"({
      // comments are allowed
      "frameRate": 12,
      "documentClass": "Main",
      "symbols": [
        {"name": "Leaf"},
        {"name": "Main", "frames": 6, "labels": {"end": 6, "start": 1, "mid": 3},
         "children": [
           {"rect": [0, 0, 800, 480], "fill": "#abc"},
           {"shape": [{"roundRect": [1, 2, 3, 4]}, {"circle": [10, 20, 5], "fill": "none", "lineColor": "#FF0000"},
                      {"polygon": [[0, 0], [4, 0], [2, 3]], "fillAlpha": 0.5, "lineWidth": 2}]},
           {"name": "leaf", "symbol": "Leaf", "frames": [2, 5], "x": 10, "scale": 2, "alpha": 0.5,
            "mouseChildren": false, "buttonMode": true,
            "filters": [{"glow": "#FFCC00", "blurX": 8, "quality": 2}],
            "keyframes": [{"frame": 4, "y": 7}, {"frame": 2, "rotation": 90}, {"frame": 5, "visible": false, "x": 1}]},
           {"text": "Hi", "frames": 3, "size": 20, "align": "centre", "bold": true, "color": "#102030", "width": 200,
            "wrap": true},
           {"image": "img/pic.png", "width": 64, "height": 32, "frames": "all"},
           {"name": "tomato", "picture": "🍅", "size": 72, "caption": "tomato", "scaleX": -1, "rotation": 30,
            "filters": [{"glow": "#FFFFFF"}], "keyframes": [{"frame": 2, "alpha": 0.5}]},
           {"picture": "👩🏽‍🌾"}
         ]}
      ],
      "sounds": {"hit": "sounds/hit.ogg", "beep": {"tone": {"wave": "triangle", "notes": [440, 0], "gain": 0.25}}}
    })");
    // Stops the test on failure, because the movie is dereferenced on the next line.
    ASSERT_TRUE(r.ok()) << r.message();
    const Movie& m = *r.movie;
    EXPECT_EQ(m.frameRate, 12);
    EXPECT_EQ(m.documentClass, "Main");
    const SymbolDef& main = symbolOf(m, "Main");
    EXPECT_EQ(main.movie, "m.json");
    ASSERT_EQ(main.labels.size(), 3u);  // sorted by frame
    EXPECT_EQ(main.labels[0].name, "start");
    EXPECT_EQ(main.labels[1].name, "mid");
    // "mid" stands at frame 3 and "end" at frame 6, so at frame 5 the last label reached is still
    // "mid".
    EXPECT_EQ(main.currentLabelAt(5), "mid");
    ASSERT_EQ(main.placements.size(), 7u);

    const Placement& bg = main.placements[0];
    EXPECT_EQ(bg.kind, Placement::Kind::Shape);
    // The child gives no "frames", so it spans all six frames of its symbol.
    EXPECT_EQ(bg.firstFrame, 1);
    EXPECT_EQ(bg.lastFrame, 6);
    ASSERT_EQ(bg.shapes.size(), 1u);
    // Each digit of the short form is doubled: #abc becomes 0xAABBCC.
    EXPECT_EQ(bg.shapes[0].fillColor, 0xAABBCCu);
    EXPECT_EQ(bg.shapes[0].box.width, 800);

    const auto& figures = main.placements[1].shapes;
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].kind, ShapeItem::Kind::RoundRect);
    // The round rectangle gives no radius, so this is the default.
    EXPECT_EQ(figures[0].cornerRadius, 8);
    EXPECT_EQ(figures[1].kind, ShapeItem::Kind::Ellipse);
    // A circle is given as centre and radius and kept as a box: [10, 20, 5] starts at x = 10 - 5
    // and is 2 * 5 wide.
    EXPECT_EQ(figures[1].box.x, 5);
    EXPECT_EQ(figures[1].box.width, 10);
    EXPECT_FALSE(figures[1].filled);
    EXPECT_EQ(figures[1].lineWidth, 1);  // a line colour alone draws a 1-wide line
    EXPECT_EQ(figures[2].points.size(), 3u);
    EXPECT_EQ(figures[2].fillAlpha, 0.5);

    const Placement& leaf = main.placements[2];
    EXPECT_EQ(leaf.symbol, "Leaf");
    EXPECT_EQ(leaf.firstFrame, 2);
    EXPECT_EQ(leaf.lastFrame, 5);
    EXPECT_EQ(leaf.mouseChildren, false);
    EXPECT_EQ(leaf.buttonMode, true);
    // An optional that was never named stays empty, which is different from false; mouseChildren
    // above was named and holds false.
    EXPECT_FALSE(leaf.mouseEnabled.has_value());
    ASSERT_EQ(leaf.filters.size(), 1u);
    EXPECT_EQ(leaf.filters[0].color, 0xFFCC00u);
    EXPECT_EQ(leaf.filters[0].blurX, 8);
    EXPECT_EQ(leaf.filters[0].quality, 2);
    // Keyframes: sorted, the first at the span's start merged with the child's
    // own properties, each carrying over what it does not name.
    ASSERT_EQ(leaf.keyframes.size(), 3u);
    // The keyframe at frame 2 names only the rotation. The rest comes from the child itself, whose
    // single "scale" fills both axes.
    const auto& k2 = leaf.keyframeAt(2).properties;
    EXPECT_EQ(k2.x, 10);
    EXPECT_EQ(k2.scaleX, 2);
    EXPECT_EQ(k2.scaleY, 2);
    EXPECT_EQ(k2.alpha, 0.5);
    EXPECT_EQ(k2.rotation, 90);
    // Frame 4 names only y, so the rotation from frame 2 carries on, and the child is still
    // visible.
    const auto& k4 = leaf.keyframeAt(4).properties;
    EXPECT_EQ(k4.y, 7);
    EXPECT_EQ(k4.rotation, 90);
    EXPECT_TRUE(k4.visible);
    // Its own x of 1 replaces the 10 carried so far, while the y of 7 comes over from frame 4.
    const auto& k5 = leaf.keyframeAt(5).properties;
    EXPECT_EQ(k5.x, 1);
    EXPECT_EQ(k5.y, 7);
    EXPECT_FALSE(k5.visible);

    const Placement& text = main.placements[3];
    EXPECT_EQ(text.kind, Placement::Kind::Text);
    // A single number for "frames" means that frame alone, so the first and the last are both 3.
    EXPECT_EQ(text.firstFrame, 3);
    EXPECT_EQ(text.lastFrame, 3);
    EXPECT_EQ(text.align, TextAlign::Centre);
    EXPECT_EQ(text.textColor, 0x102030u);
    EXPECT_EQ(text.boxWidth, 200);
    // No "height" is given; the box comes out 20 high, the same number as the text's size.
    EXPECT_EQ(text.boxHeight, 20);
    EXPECT_TRUE(text.wrap);
    EXPECT_FALSE(main.placements[0].wrap);

    const Placement& image = main.placements[4];
    EXPECT_EQ(image.imageFile, "img/pic.png");
    EXPECT_EQ(image.imageWidth, 64);

    const Placement& tomato = main.placements[5];
    EXPECT_EQ(tomato.kind, Placement::Kind::Picture);
    EXPECT_EQ(tomato.picture, "🍅");
    EXPECT_EQ(tomato.pictureSize, 72);
    EXPECT_EQ(tomato.caption, "tomato");
    // No keyframe is written for frame 1, so the child's own properties make one there, and the
    // mirrored scale is found in it.
    EXPECT_EQ(tomato.keyframeAt(1).properties.scaleX, -1);
    EXPECT_EQ(tomato.keyframeAt(2).properties.alpha, 0.5);
    EXPECT_EQ(tomato.filters.size(), 1u);
    const Placement& farmer = main.placements[6];
    EXPECT_EQ(farmer.picture, "👩🏽‍🌾");
    // The farmer gives neither size nor caption, so these are the defaults. Its picture is several
    // code points joined into one emoji and must be accepted as one.
    EXPECT_EQ(farmer.pictureSize, 48);
    EXPECT_EQ(farmer.caption, "");

    ASSERT_EQ(m.sounds.size(), 2u);
    // Sounds keep the order of the file: "hit" comes before "beep", which sorting by name would
    // turn round.
    EXPECT_EQ(m.sounds[0].file, "sounds/hit.ogg");
    EXPECT_EQ(m.sounds[1].tone.wave, ToneDef::Wave::Triangle);
    EXPECT_EQ(m.sounds[1].tone.gain, 0.25);
    // The length of a note is not given for "beep", so this is the default.
    EXPECT_EQ(m.sounds[1].tone.noteSeconds, 0.2);
}

TEST(MovieFormat, ASoundFileMayKeepItsToneAndMusicMayStream) {
    const auto ok = parse(R"({"sounds": {
      "song": {"file": "sounds/hit.ogg", "stream": true, "tone": {"notes": [440, 660], "noteSeconds": 0.5}},
      "door": {"file": "sounds/hit.ogg", "tone": {"notes": [300]}}}})");
    ASSERT_TRUE(ok.ok()) << ok.message();
    const auto& sounds = ok.movie->sounds;
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].name, "song");
    EXPECT_TRUE(sounds[0].stream);
    EXPECT_EQ(sounds[0].file, "sounds/hit.ogg");
    // Two notes of 0.5 s each. The tone is kept although the sound also has a file.
    EXPECT_DOUBLE_EQ(sounds[0].tone.seconds(), 1.0);
    EXPECT_FALSE(sounds[1].stream);
    EXPECT_EQ(sounds[1].tone.notes, std::vector<double>{300});

    struct Case {
        const char* sound;
        const char* message;
    };
    // The last row has a tone to fall back on and is still refused: by default a file that is
    // named must exist.
    for (const auto& c : {Case{R"({"tone": {"notes": [440]}, "stream": true})", "\"stream\" needs a \"file\" to stream"},
                          Case{R"({"file": "sounds/hit.ogg", "stream": "yes"})", "\"stream\" must be true or false"},
                          Case{R"({"stream": false})", "needs a \"file\" or a \"tone\""},
                          Case{R"({"file": "sounds/none.ogg", "tone": {"notes": [440]}})",
                               "sound \"s\": \"file\" file \"sounds/none.ogg\" does not exist"}}) {
        // Every row is wrapped as the one sound "s", the name its message may quote.
        const auto r = parse(std::string(R"({"sounds": {"s": )") + c.sound + "}}");
        EXPECT_FALSE(r.ok()) << c.sound;
        EXPECT_NE(r.message().find(c.message), std::string::npos) << r.message();
    }
    // The app's loader lets a missing file through: the sound plays its tone.
    MovieParseOptions lenient;
    lenient.soundFilesMayBeMissing = true;
    EXPECT_TRUE(parse(R"({"sounds": {"s": {"file": "sounds/none.ogg", "tone": {"notes": [440]}}}})", lenient).ok());
}

TEST(MovieFormat, ButtonsAndSpritesKeepTheirFrameLimits) {
    // Here the symbols are an object keyed by name, where the test above used a list. Four frames
    // is the most a button may have.
    EXPECT_TRUE(parse(R"({"symbols": {"B": {"base": "button", "frames": 4}, "S": {"base": "sprite"}}})").ok());
    auto r = parse(R"({"symbols": {"B": {"base": "button", "frames": 5}}})");
    EXPECT_NE(r.message().find("symbol \"B\": a button has at most 4 frames"), std::string::npos) << r.message();
    r = parse(R"({"symbols": {"B": {"base": "widget"}}})");
    EXPECT_NE(r.message().find("\"base\" must be movieclip, sprite or button"), std::string::npos) << r.message();
}

TEST(MovieFormat, ChildrenMayNameClassesKnownOutsideTheMovie) {
    const std::string text = R"({"documentClass": "CodeOnly",
        "symbols": {"A": {"children": [{"symbol": "FromBefore"}]}}})";
    // Without the options both unknown names are reported in one go: the first fault does not end
    // the check.
    auto r = parse(text);
    EXPECT_NE(r.message().find("names no symbol \"FromBefore\""), std::string::npos) << r.message();
    EXPECT_NE(r.message().find("\"documentClass\" \"CodeOnly\" names no symbol"), std::string::npos) << r.message();
    MovieParseOptions options;
    // Says yes to exactly the two names the text uses, so both errors must go away while the text
    // stays the same.
    options.knownClass = [](std::string_view n) { return n == "FromBefore" || n == "CodeOnly"; };
    EXPECT_TRUE(parse(text, options).ok());
}

TEST(MovieFormat, ChildKindMustBeSaidOnceAndEveryErrorIsReported) {
    auto r = parse(R"({"symbols": {"A": {"frames": 2, "children": [
        {"name": "none", "x": 1},
        {"name": "both", "symbol": "A", "rect": [0, 0, 1, 1]},
        {"rect": [0, 0, -1, 1], "radius": 3},
        {"text": "t", "align": "middle"},
        {"image": "img/none.png"},
        {"shape": [{"circle": [0, 0, 4], "fil": "#FFF"}]},
        {"text": "t", "wrap": "yes"},
        {"name": "word", "picture": "tomato"},
        {"name": "two", "picture": "🍅 🍅"},
        {"name": "tap", "picture": "🍅", "size": 0, "mouseEnabled": true},
        {"name": "caps", "picture": "🍅", "caption": "a\nb", "color": "#000"},
        {"name": "blank", "picture": ""}
      ]}}})");
    // All errors in one text. A child with a name is called by it; one without is called by its
    // place, counted from 1, and its kind.
    const std::string m = r.message();
    for (const char* part : {
             "symbol \"A\": child \"none\": says neither \"symbol\"",
             "child \"both\": gives more than one kind of child: \"symbol\", a figure",
             "child #3 (shape): \"rect\" [x, y, width, height] needs a width and a height greater than 0",
             "child #3 (shape): \"radius\" belongs to a \"roundRect\" only",
             "child #4 (text): \"align\" must be left, centre or right",
             "child #5 (image): \"image\" file \"img/none.png\" does not exist",
             "child #5 (image): an image needs a \"width\" and a \"height\"",
             "child #6 (shape), figure 1: unknown key \"fil\" (did you mean \"fill\"?)",
             "child #7 (text): \"wrap\" must be true or false",
             "child \"word\": \"picture\" must be one emoji or a short emoji sequence, not \"tomato\" (words belong",
             "child \"two\": \"picture\" must be one emoji or a short emoji sequence, not \"🍅 🍅\" (it has a space",
             "child \"tap\": \"size\" must be greater than 0",
             "child \"tap\": \"mouseEnabled\" applies only to symbol children",
             "child \"caps\": \"caption\" is one line",
             "child \"caps\": unknown key \"color\"",
             "child \"blank\": \"picture\" must not be empty",
         })
        EXPECT_NE(m.find(part), std::string::npos) << part << "\n---\n" << m;
    // The list above has sixteen parts as well: twelve children, of which #3, #5, "tap" and "caps"
    // have two faults each. The count makes sure that no fault brings a second, misleading error
    // with it.
    EXPECT_EQ(r.errors.size(), 16u) << m;
}

TEST(MovieFormat, ControlCharactersOfTheFileAreShownEscapedInMessages) {
    // The JSON escapes turn into a real NUL and a real ESC inside the names. The zero frames and
    // the child without a kind are there to raise errors that quote those names. Printed raw, ESC
    // [2J would clear a terminal, and a NUL could cut the message short.
    auto r = parse("{\"symbols\": {\"A\\u0000B\": {\"frames\": 0, \"children\": [{\"name\": \"x\\u001b[2J\"}]}}}");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.errors, (std::vector<std::string>{
                            "m.json: symbol \"A\\x00B\": \"frames\" must lie between 1 and 100000, not 0",
                            "m.json: symbol \"A\\x00B\": child \"x\\x1b[2J\": says neither \"symbol\", \"shape\" (or a "
                            "figure such as \"rect\"), \"text\", \"image\" nor \"picture\"",
                        }));
}

TEST(MovieFormat, ALineThatMayNotWrapMustFitAcrossItsBox) {
    // The check needs real letter widths, so without the font there is nothing to compare and the
    // test is skipped.
    if (!Typesetter::shared().available()) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is needed to measure";
    auto r = parse(R"({"symbols": {"Quiz": {"frames": 3, "children": [
        {"name": "question", "frames": [2, 3], "text": "What do you wear in the garden?", "size": 16, "width": 180},
        {"name": "wrapped", "text": "What do you wear in the garden?", "size": 16, "width": 180, "height": 60,
         "wrap": true},
        {"name": "fits", "text": "Gloves", "size": 16, "width": 180, "align": "right"}
      ]}}})");
    // One error only: the same words pass in a box that may wrap, and a short word passes without
    // wrapping.
    ASSERT_EQ(r.errors.size(), 1u) << r.message();
    // Frame 2 is where the child's span [2, 3] begins. The measured width comes next in the
    // message and is left out of the comparison, as it depends on the font.
    EXPECT_NE(r.errors[0].find("m.json: symbol \"Quiz\", frame 2: child \"question\": its text is "),
              std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("but its box only 180: widen the box or set \"wrap\""), std::string::npos)
        << r.errors[0];
}

TEST(MovieFormat, ContentPathsStayInsideTheContentFolder) {
    struct Case {
        const char* base;
        const char* ref;
        const char* result;  // null: refused
    };
    // The reference is followed from the base folder step by step. From "levels/one", ".." drops
    // "one" and "two" is added, which gives "levels/two/c.json". "x/../../a.json" is refused
    // because its second ".." climbs above the top, even though it began by going down; "levels"
    // with ".." ends at the top itself and names no file.
    const Case cases[] = {
        {"", "a.json", "a.json"},
        {"levels", "b.json", "levels/b.json"},
        {"levels", "../shared.json", "shared.json"},
        {"levels/one", "./../two/./c.json", "levels/two/c.json"},
        {"", "../a.json", nullptr},
        {"levels", "../../a.json", nullptr},
        {"", "x/../../a.json", nullptr},
        {"", "/etc/passwd", nullptr},
        {"", "C:/a.json", nullptr},
        {"", "a\\b.json", nullptr},
        {"", "", nullptr},
        {"levels", "..", nullptr},
    };
    for (const auto& c : cases) {
        std::string why;
        auto got = resolveContentPath(c.base, c.ref, &why);
        if (c.result) {
            // value_or puts the reason for a refusal into the compared text, so a wrongly refused
            // path fails with its explanation and does not throw.
            EXPECT_EQ(got.value_or("<refused: " + why + ">"), c.result) << c.base << " + " << c.ref;
        } else {
            // The streamed part runs only when the check fails, which is when got holds a value,
            // so *got is never read while empty.
            EXPECT_FALSE(got) << c.base << " + " << c.ref << " gave " << *got;
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(MovieFormat, ManyFaultsAreCappedNotLost) {
    std::string children;
    for (int i = 0; i < 80; ++i) children += std::string(i ? "," : "") + R"({"rect": [0, 0, 1, 1], "fill": "red"})";
    auto r = parse(R"({"symbols": {"A": {"children": [)" + children + "]}}}");
    // Eighty children with one fault each: 50 are listed, and one closing line stands for the
    // other 30.
    ASSERT_EQ(r.errors.size(), 51u);
    EXPECT_EQ(r.errors.back(), "... and 30 more errors");
}

// A chain of symbols, each holding the next: "S1" outermost, "S<depth>" innermost.
// In the list form: a JSON object of thousands of keys parses in time that
// grows with the square of their number.
std::string chainMovie(int depth) {
    std::string symbols;
    for (int i = 1; i <= depth; ++i) {
        symbols += std::string(i > 1 ? "," : "") + "{\"name\": \"S" + std::to_string(i) + "\"";
        // The innermost symbol gets no children. Its text is then exactly its name in braces,
        // which the cycle test below searches for and replaces.
        if (i < depth) symbols += ", \"children\": [{\"symbol\": \"S" + std::to_string(i + 1) + "\"}]";
        symbols += "}";
    }
    return R"({"documentClass": "S1", "symbols": [)" + symbols + "]}";
}

TEST(MovieFormat, NestingIsLimitedAndATooDeepChainIsRefusedByName) {
    // At the limit the chain is a movie; one deeper, or 14,000 deep, it is
    // refused, naming the file and the symbol where the limit is passed.
    ASSERT_TRUE(parse(chainMovie(kMaxSymbolNesting)).ok());
    // The second depth is far past the limit, so finding the fault must not itself depend on
    // walking the chain by recursion.
    for (int depth : {kMaxSymbolNesting + 1, 14000}) {
        SCOPED_TRACE(depth);
        auto r = parse(chainMovie(depth));
        ASSERT_FALSE(r.ok());
        ASSERT_EQ(r.errors.size(), 1u) << r.message();
        // Counted from the inside, the last symbol is 1 deep, so S(depth - limit) is the first to
        // pass it. With a limit of 64 that is S1 in a chain of 65 and S13936 in one of 14000. The
        // symbols further out are deeper still but add no errors.
        const std::string frontier = "S" + std::to_string(depth - kMaxSymbolNesting);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves the long chain after it open.
        EXPECT_EQ(r.errors[0].rfind("m.json: symbol \"" + frontier + "\": nests symbols 65 deep (" + frontier + " -> ", 0),
                  0u)
            << r.errors[0];
    }
    // A cycle deeper than the stack could walk is still found.
    std::string cycle = chainMovie(20000);
    const std::string last = R"({"name": "S20000"})";
    // Swaps the childless innermost symbol for one that holds S1, which closes the chain into a
    // ring of 20000.
    cycle.replace(cycle.rfind(last), last.size(), R"({"name": "S20000", "children": [{"symbol": "S1"}]})");
    auto r = parse(cycle);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.message().find("makes symbol \"S1\" contain itself (S1 -> S2 -> "), std::string::npos);

    // Nesting counts through symbols of movies loaded before.
    MovieParseOptions options;
    options.knownClass = [](std::string_view n) { return n == "Deep"; };
    auto deep = std::make_shared<SymbolDef>();
    // A symbol already at the limit, so holding it makes "Outer" 64 + 1 = 65 deep although its own
    // file nests only once.
    deep->nesting = kMaxSymbolNesting;
    // Gives the same symbol for whatever name is asked; it is the knownClass above that tells
    // "Deep" from other names.
    options.knownSymbol = [deep](std::string_view) { return deep; };
    r = parse(R"({"symbols": {"Outer": {"children": [{"symbol": "Deep"}]}}})", options);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.message().find("symbol \"Outer\": nests symbols 65 deep"), std::string::npos) << r.message();
}

TEST(MovieFormat, JsonNestingIsMeasuredBeforeParsingAndStringsAndCommentsDoNotCount) {
    // Builds balanced brackets: a depth of 3 gives [[[, the inner text, then ]]].
    const auto nested = [](int depth, std::string_view inner = "") {
        return std::string(static_cast<std::size_t>(depth), '[') + std::string(inner) +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    const std::string many(3000, '[');
    struct Case {
        std::string text;
        std::optional<std::string> fault;
    };
    const Case cases[] = {
        {nested(kMaxJsonNesting), std::nullopt},
        {nested(kMaxJsonNesting + 1), "its arrays and objects nest 257 deep (past 256 from line 1, column 257 on); "
                                      "a file may nest them at most 256 deep"},
        {"{\"a\":\n  " + nested(400), "its arrays and objects nest 401 deep (past 256 from line 2, column 258 on); "
                                       "a file may nest them at most 256 deep"},
        // Brackets inside strings (an escaped quote does not end one) and comments.
        {"[\"" + many + "\\\"" + many + "\", \"\\\\\"]", std::nullopt},
        {"// " + many + "\n[/* " + many + " */ 1]", std::nullopt},
        // Unclosed: the depth still counts, whatever the parser says after.
        {many, "its arrays and objects nest 3000 deep (past 256 from line 1, column 257 on); "
               "a file may nest them at most 256 deep"},
    };
    // An empty optional on both sides means no fault was expected and none was found. Only the
    // first 40 characters are printed, as some texts run to thousands.
    for (const auto& c : cases) EXPECT_EQ(jsonNestingFault(c.text), c.fault) << c.text.substr(0, 40);
}

TEST(MovieFormat, AMillionDeepFileIsRefusedNamingItAndItsDepth) {
    // Deep enough to overflow any stack a recursive parser would use.
    constexpr std::size_t kDepth = 1'000'000;
    MemorySource src;
    // The outer object adds one level to the million. It and its key take 12 characters, so level
    // 257, the 256th bracket, stands at column 12 + 256 = 268.
    src.files["m.json"] = R"({"symbols": )" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    // Braces without keys are not valid JSON either, but the depth is measured before parsing, so
    // the depth is what gets reported.
    src.files["deep.json"] = std::string(kDepth, '{') + std::string(kDepth, '}');
    // "Part" is defined nowhere that can be read. An error about it would only follow from the
    // refused include, so it must not appear beside the real one.
    src.files["main.json"] = R"({"include": "deep.json", "symbols": {"Main": {"children": [{"symbol": "Part"}]}}})";
    auto r = parseMovie(src, "m.json");
    ASSERT_EQ(r.errors.size(), 1u) << r.message();
    EXPECT_EQ(r.errors[0].rfind("m.json: its arrays and objects nest 1000001 deep (past 256 from line 1, column 268 on)", 0), 0u)
        << r.errors[0];
    // In an included file, alone: not followed by the symbol it would have defined.
    r = parseMovie(src, "main.json");
    ASSERT_EQ(r.errors.size(), 1u) << r.message();
    EXPECT_EQ(r.errors[0].rfind("deep.json: its arrays and objects nest 1000000 deep", 0), 0u) << r.errors[0];
}

TEST(MovieFormat, AFewNestedChildrenCannotBuildATreeOfMillions) {
    // L1 to L6, each with ten children of the next: L2 holds 111,110 instances.
    std::string symbols;
    // Instances are counted through all levels: L6 holds 10, L5 holds 10 + 10 * 10 = 110, then
    // 1,110 and 11,110 for L4 and L3. L2 is therefore the first to pass 100,000.
    for (int i = 1; i <= 6; ++i) {
        std::string kids;
        for (int k = 0; k < 10; ++k)
            kids += std::string(k ? "," : "") +
                    (i < 6 ? "{\"symbol\": \"L" + std::to_string(i + 1) + "\"}" : std::string("{\"rect\": [0, 0, 1, 1]}"));
        symbols += std::string(i > 1 ? "," : "") + "\"L" + std::to_string(i) + "\": {\"children\": [" + kids + "]}";
    }
    auto r = parse("{\"symbols\": {" + symbols + "}}");
    ASSERT_FALSE(r.ok());
    // L1 holds still more, but only the symbol where the limit is first passed is reported.
    ASSERT_EQ(r.errors.size(), 1u) << r.message();
    EXPECT_EQ(r.errors[0].rfind("m.json: symbol \"L2\": holds more than 100000 instances", 0), 0u) << r.errors[0];
}

TEST(MovieFormat, ImageSizesRunFromOneTo4096) {
    struct Case {
        const char* size;
        bool ok;
    };
    // Both ends are allowed. 0.5 is refused although it is greater than 0, since the smallest size
    // is 1.
    const Case cases[] = {{"1", true}, {"4096", true}, {"0.5", false}, {"0", false}, {"4097", false}};
    for (const auto& c : cases) {
        for (const char* key : {"width", "height"}) {
            std::string child = R"({"image": "img/pic.png", "width": 8, "height": 8})";
            // Only one of the two sizes is swapped while the other stays at a valid 8, so a
            // refusal can come only from the key under test.
            const std::string k = std::string("\"") + key + "\": 8";
            child.replace(child.find(k), k.size(), std::string("\"") + key + "\": " + c.size);
            auto r = parse(R"({"symbols": {"A": {"children": [)" + child + "]}}}");
            EXPECT_EQ(r.ok(), c.ok) << key << " " << c.size << ": " << r.message();
        }
    }
}

}  // namespace
}  // namespace rt
