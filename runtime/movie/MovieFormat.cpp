/*
 * Turns a movie's JSON files into checked symbol and sound definitions, or into a list of messages
 * that say what is wrong and where. One Parser does this in two phases: readMovie loads the main
 * file and its includes, parses what they define and drops the JSON; finishMovie then checks
 * names, nesting and instance counts against the classes known by that time. Errors are collected
 * instead of stopping at the first, and a movie is handed out only when there are none. File
 * access goes through a MovieSource, with the paths written in the files first resolved by
 * resolveContentPath.
 */
#include "runtime/movie/MovieFormat.h"

#include "runtime/core/Printable.h"
#include "runtime/movie/EmojiSequence.h"
#include "runtime/text/Typesetter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <sstream>

namespace rt {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------- sources

FolderSource::FolderSource(fs::path root) : root_(std::move(root)) {
    // A root written with a trailing slash, "game/content/", has an empty file name after
    // normalizing; its parent path "game/content" then gives "content". For "/" the name stays
    // empty, and displayName shows the bare path.
    fs::path norm = root_.lexically_normal();
    if (norm.filename().empty()) norm = norm.parent_path();
    rootName_ = norm.filename().string();
}

FileText FolderSource::read(const std::string& path) const { return readContentFile(root_, path); }

std::optional<FileFault> FolderSource::check(const std::string& path) const { return checkContentFile(root_, path); }

// The name used in messages: with the root "game/content", "movies/a.json" is shown as
// "content/movies/a.json". It is for people only; reading always takes the path without the
// folder's name.
std::string FolderSource::displayName(const std::string& path) const {
    return rootName_.empty() ? path : rootName_ + "/" + path;
}

FileText MemorySource::read(const std::string& path) const {
    auto it = files.find(path);
    if (it == files.end()) return {{}, FileFault{true, "no such file"}};
    return {it->second, std::nullopt};
}

// Must agree with read: a file that passes here is one that read returns.
std::optional<FileFault> MemorySource::check(const std::string& path) const {
    if (files.count(path) == 0) return FileFault{true, "no such file"};
    return std::nullopt;
}

// Works on the text alone and never touches the disk. The folder and the reference are walked into
// one list of parts, so "../common/a.json" seen from "movies/ui" gives "movies/common/a.json". On
// refusal `why`, which may be null, gets a phrase that follows the quoted path in a message.
std::optional<std::string> resolveContentPath(std::string_view baseDir, std::string_view ref, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (ref.empty()) return refuse("is empty");
    for (char c : ref)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return refuse("contains a control character");
    if (ref.find('\\') != std::string_view::npos) return refuse("contains a backslash (paths are written with '/')");
    // Besides a leading slash, a colon in second place is refused, since "C:x" names a drive on
    // Windows.
    if (ref.front() == '/' || (ref.size() >= 2 && ref[1] == ':')) return refuse("is absolute");

    std::vector<std::string_view> parts;
    // The parts are views into `baseDir` and `ref`, so nothing is copied until the result is put
    // together. Empty parts and "." are skipped, which makes "a//./b" the same as "a/b".
    auto walk = [&parts](std::string_view s) {
        std::size_t start = 0;
        // The bound includes s.size(), so an empty string or one that ends in '/' yields a last,
        // empty part, which is skipped. After the last part `start` is size + 1 and the loop ends.
        while (start <= s.size()) {
            std::size_t end = s.find('/', start);
            if (end == std::string_view::npos) end = s.size();
            std::string_view part = s.substr(start, end - start);
            if (part == "..") {
                // Checked at each step and not on the final result: "a/../b" is accepted as "b",
                // but "../content/b" is refused even where it would lead back into the folder.
                if (parts.empty()) return false;
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        return true;
    };
    if (!walk(baseDir)) return refuse("leaves the content folder");
    if (!walk(ref)) return refuse("leaves the content folder");
    // Something like "." or "a/.." resolves to no parts at all, which cannot name a file.
    if (parts.empty()) return refuse("names the content folder itself");
    std::string out;
    for (auto p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

// One error a line, without a newline at the end; empty when there are no errors.
std::string MovieParseResult::message() const {
    std::string out;
    for (const auto& e : errors) {
        if (!out.empty()) out += '\n';
        out += e;
    }
    return out;
}

// ---------------------------------------------------------------- parser

namespace {

// Adds the quotes and escapes nothing: fail() makes the finished message printable as a whole.
std::string inQuotes(std::string_view s) {
    std::string quoted = "\"";
    quoted.append(s).push_back('"');
    return quoted;
}

// Stream formatting keeps six significant digits, so 0.1 is shown as 0.1 and not with its binary
// tail, and 1234567 as 1.23457e+06.
std::string show(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// A span of one frame is shown as "3", a longer one as "3-7".
std::string spanText(int a, int b) { return a == b ? std::to_string(a) : std::to_string(a) + "-" + std::to_string(b); }

// What a value is, for messages: its kind and, for a scalar, the value.
std::string describeValue(const Json& v) {
    if (v.is_array()) return v.empty() ? "an empty list" : "a list of " + std::to_string(v.size());
    if (v.is_object()) return "an object";
    if (v.is_null()) return "null";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    std::string d = v.dump();
    // Long values are cut so that a message stays readable: 37 bytes and three dots make 40. A
    // string's dump includes its quotes and escapes, and these count too.
    if (d.size() > 40) d = d.substr(0, 37) + "...";
    return (v.is_string() ? "a string " : "a number ") + d;
}

// Changes ASCII letters only; the other bytes, those of UTF-8 sequences included, stay as they
// are.
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The number of single-character insertions, deletions and replacements that turn `a` into `b`,
// computed with one row instead of a full table. Two swapped letters count as two: "widht" is at
// distance 2 from "width".
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Before it is overwritten, row[j] still belongs to the previous row. It is kept in
            // `diag`, because the next column needs it as its upper-left neighbour.
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diag = up;
        }
    }
    return row[b.size()];
}

// The place in a movie that a message is about.
struct Where {
    explicit Where(std::string f, std::string o = {}, int fr = 0, std::string p = {})
        : file(std::move(f)), owner(std::move(o)), frame(fr), part(std::move(p)) {}

    std::string file;   // display name
    std::string owner;  // `symbol "X"`, `sound "Y"`, or empty
    int frame = 0;      // 0: none
    std::string part;   // `child "x"`, `child #2 (shape)`, `child "x", filter #1`, ...

    // Returns a changed copy, as in() does, so a caller can narrow the place for one message and
    // go on using its own.
    [[nodiscard]] Where at(int f) const {
        Where w = *this;
        w.frame = f;
        return w;
    }
    // Parts nest from the outside in: `child "x"` followed by "filter 2" reads `child "x", filter
    // 2`.
    [[nodiscard]] Where in(const std::string& sub) const {
        Where w = *this;
        w.part = w.part.empty() ? sub : w.part + ", " + sub;
        return w;
    }
};

// Puts the place before the message and leaves out what is not set. With all of it set the result
// reads: content/a.json: symbol "Door", frame 3: child "knob": must be an object. A frame of 0 or
// less is not shown.
std::string describe(const Where& w, std::string_view what) {
    std::string s = w.file + ": ";
    if (!w.owner.empty()) {
        s += w.owner;
        if (w.frame > 0) s += ", frame " + std::to_string(w.frame);
        s += ": ";
    } else if (w.frame > 0) {
        s += "frame " + std::to_string(w.frame) + ": ";
    }
    if (!w.part.empty()) s += w.part + ": ";
    s += what;
    return s;
}

using Keys = std::vector<std::string_view>;

// The properties a keyframe may change; kChildCommonKeys repeats them for the child itself. A
// property added to readProperties has to be added to both lists, or checkKeys refuses it.
const Keys kPropertyKeys = {"x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible"};
// One of these keys directly in a child makes that child a shape without a "shape" key, so a
// figure's name cannot serve as an ordinary child key.
const Keys kFigureKeys = {"rect", "roundRect", "ellipse", "circle", "polygon"};
const Keys kShapeItemKeys = {"rect",      "roundRect", "ellipse",   "circle",   "polygon",  "radius",
                             "fill",      "fillAlpha", "lineWidth", "lineColor", "lineAlpha"};
const Keys kChildCommonKeys = {"name",  "frames",   "x",       "y",         "scale",        "scaleX",     "scaleY",
                               "rotation", "alpha", "visible", "keyframes", "filters",      "mouseEnabled",
                               "mouseChildren", "buttonMode"};
const Keys kTextKeys = {"text", "size", "color", "bold", "align", "width", "height", "wrap"};
const Keys kPictureKeys = {"picture", "size", "caption"};
const Keys kImageKeys = {"image", "width", "height"};
const Keys kFilterKeys = {"glow", "alpha", "blurX", "blurY", "strength", "quality", "inner", "knockout"};
const Keys kToneKeys = {"wave", "notes", "noteSeconds", "gain", "attack", "release"};

Keys join(const Keys& a, const Keys& b) {
    Keys out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// False for anything but an object, so it can be asked of a value whose type has not been checked
// yet.
bool has(const Json& obj, std::string_view key) { return obj.is_object() && obj.contains(std::string(key)); }

// Null when the key is absent or `obj` is no object; otherwise a pointer into `obj`, valid as long
// as that is. A key written with the value null does count as present, and the typed readers then
// refuse it.
const Json* field(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(std::string(key));
    return it == obj.end() ? nullptr : &*it;
}

enum class Bound : std::uint8_t { Any, NonNegative, Positive, AtLeastOne, Unit };

// The state of one movie on its way through both phases. The typed readers below return nothing
// both for an absent key and for a bad value; the bad value has been recorded by fail() by then,
// so callers just keep the default and read on. To report a missing key, a caller must ask has()
// or field() itself.
class Parser {
public:
    // Reads and checks the movie's files (read options: the measure and the
    // most errors kept), then drops their JSON.
    void read(const MovieSource& source, const MovieParseOptions& options, const std::string& path);
    // The checks against the classes known before the movie (finish options:
    // knownClass and knownSymbol), and the result.
    MovieParseResult finish(const MovieParseOptions& options);

private:
    // A symbol found but not parsed yet. `body` points into a document in docs_ and is valid only
    // until read() clears them.
    struct SymbolSource {
        std::string file;     // display name
        std::string name;
        const Json* body;
        bool listForm;
    };
    struct FileDoc {
        std::string path;
        std::string display;
        Json json;
    };
    // A child's mention of a symbol, kept until crossCheck because the symbol may be defined
    // later, in another file or in an earlier movie. `where` is a full copy, since the JSON is
    // gone by then.
    struct SymbolRef {
        std::size_t from;     // index in symbols_
        std::string target;
        Where where;
    };
    // A named child of the symbol being parsed, with its inclusive span, so that two children of
    // one name on a common frame can be found.
    struct NamedChild {
        std::string name;
        int first, last;
        std::string label;
    };

    // The only way an error is recorded. Past the limit errors are still counted: finish() refuses
    // the movie on that count, and parseShapeItem compares it to see whether its figure had
    // errors.
    void fail(const Where& w, std::string_view what) {
        // A name or text from the file may hold control characters: the
        // message shows them as escapes and stays one line.
        if (errors_.size() < maxErrors_)
            errors_.push_back(printable(describe(w, what)));
        else
            ++dropped_;
    }

    // Reading values.
    void checkKeys(const Json& obj, const Keys& allowed, const Where& w);
    std::optional<double> numberValue(const Json& v, const std::string& label, const Where& w, Bound bound,
                                      double max = std::numeric_limits<double>::infinity());
    std::optional<double> number(const Json& obj, std::string_view key, const Where& w, Bound bound = Bound::Any,
                                 double max = std::numeric_limits<double>::infinity());
    std::optional<int> integerValue(const Json& v, const std::string& label, const Where& w, int lo, int hi);
    std::optional<int> integer(const Json& obj, std::string_view key, const Where& w, int lo, int hi);
    std::optional<bool> boolean(const Json& obj, std::string_view key, const Where& w);
    std::optional<std::string> string(const Json& obj, std::string_view key, const Where& w, bool nonEmpty);
    std::optional<std::uint32_t> colourValue(const Json& v, const std::string& label, const Where& w);
    std::optional<std::uint32_t> colour(const Json& obj, std::string_view key, const Where& w);
    std::optional<std::vector<double>> numbers(const Json& obj, std::string_view key, const Where& w,
                                               std::size_t count);
    // A file named by the movie: checked to stay inside the content folder and to exist.
    // The content file named by `key`, which must exist unless `mayBeMissing`.
    std::optional<std::string> contentFile(const Json& obj, std::string_view key, const Where& w,
                                           bool mayBeMissing = false);

    // Files.
    bool parseJson(const std::string& text, const std::string& display, Json& out);
    // `chain` holds the files whose includes are being followed, outermost first. `from` is the
    // place of the include that led here and is null for the main file.
    void visitFile(const std::string& path, std::vector<std::string>& chain, const Where* from, std::string_view ref);
    void collectSymbols(const Json& list, const std::string& display);
    void addSymbolSource(const std::string& name, const Json& body, const std::string& display, bool listForm);
    void collectSounds(const Json& list, const std::string& display);
    void parseSound(const std::string& name, const Json& body, const std::string& display, bool listForm);

    // Symbols.
    void parseSymbol(const SymbolSource& s);
    void parseLabels(const Json& labels, SymbolDef& def, const Where& w);
    void parseChild(const Json& c, std::size_t index, SymbolDef& def, const Where& w,
                    std::vector<NamedChild>& named);
    void readProperties(const Json& obj, DisplayObject::TimelineProperties& p, const Where& w);
    std::optional<ShapeItem> parseShapeItem(const Json& o, const Where& w);
    void parseFilters(const Json& list, Placement& p, const Where& w);
    void parseKeyframes(const Json& list, Placement& p, bool spanOk, const Where& w);

    // The movie as a whole.
    void crossCheck();
    using Edges = std::vector<std::vector<std::pair<std::size_t, const Where*>>>;
    void checkNesting(const Edges& edges);

    // The phase's own: the source while reading, the options of each phase.
    const MovieSource* src_ = nullptr;
    // Points to the caller's options, which differ between the two phases. It is set only while
    // read() or finish() runs and is null in between, as is src_ outside read().
    const MovieParseOptions* opt_ = nullptr;
    std::size_t maxErrors_ = 0;
    bool checkAgainstClasses_ = false;  // every file was read
    std::vector<std::string> errors_;
    std::size_t dropped_ = 0;
    std::deque<FileDoc> docs_;  // stable addresses: symbol sources point into them
    // Resolved paths, so that two spellings of one file count as the same file.
    std::set<std::string> visited_;
    bool unreadFile_ = false;  // a file of the movie could not be read or parsed
    Movie movie_;
    std::string mainDisplay_;
    std::vector<SymbolSource> sources_;
    // Edges and SymbolRef::from are indexes into this vector, and symbolFiles_ runs parallel to
    // it: both get one entry for each parsed symbol, in the same order.
    std::vector<std::shared_ptr<SymbolDef>> symbols_;
    std::vector<std::string> symbolFiles_;
    std::vector<SymbolRef> refs_;
    std::map<std::string, std::string, std::less<>> definedIn_;
    std::map<std::string, std::string, std::less<>> soundFiles_;
};

// ---- values

void Parser::checkKeys(const Json& obj, const Keys& allowed, const Where& w) {
    // Unknown keys are errors, because a misspelt one would otherwise silently leave a default in
    // place. `obj` must be an object.
    for (const auto& [key, value] : obj.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        std::string what = "unknown key " + inQuotes(key);
        // A near miss (a slip of case or of a letter or two) gets a suggestion.
        std::string_view best;
        // A suggestion must come in under this bound, so a key of one or two characters is matched
        // only by a slip of case, one of three or four by a single edit, and a longer one by two.
        // "widht" (five letters, distance 2) is answered with "width". On a tie the candidate
        // listed first stays.
        std::size_t bestDistance = key.size() < 3 ? 1 : key.size() <= 4 ? 2 : 3;
        for (auto candidate : allowed) {
            // Keys that differ only in case count as distance 0 and so beat any other candidate:
            // "SCALEX" would otherwise be five edits away from "scaleX".
            std::size_t d = lower(candidate) == lower(key) ? 0 : editDistance(candidate, key);
            if (d < bestDistance) {
                bestDistance = d;
                best = candidate;
            }
        }
        if (!best.empty()) what += " (did you mean " + inQuotes(best) + "?)";
        fail(w, what);
    }
}

// Returns the number only if it passes every check, and records one error at most. `max` is
// inclusive and is tested after the bound, so a value below the range is told about its lower
// limit.
std::optional<double> Parser::numberValue(const Json& v, const std::string& label, const Where& w, Bound bound,
                                          double max) {
    if (!v.is_number()) {
        fail(w, label + " must be a number, not " + describeValue(v));
        return std::nullopt;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d)) {
        fail(w, label + " must be a finite number");
        return std::nullopt;
    }
    const char* problem = nullptr;
    switch (bound) {
        case Bound::Any: break;
        case Bound::NonNegative:
            if (d < 0) problem = "must not be negative";
            break;
        case Bound::Positive:
            if (d <= 0) problem = "must be greater than 0";
            break;
        case Bound::AtLeastOne:
            if (d < 1) problem = "must be at least 1";
            break;
        case Bound::Unit:
            if (d < 0 || d > 1) problem = "must lie between 0 and 1";
            break;
    }
    if (problem) {
        fail(w, label + " " + problem + ", not " + show(d));
        return std::nullopt;
    }
    if (d > max) {
        fail(w, label + " must be at most " + show(max) + ", not " + show(d));
        return std::nullopt;
    }
    return d;
}

std::optional<double> Parser::number(const Json& obj, std::string_view key, const Where& w, Bound bound,
                                     double max) {
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    return numberValue(*v, inQuotes(key), w, bound, max);
}

// Accepts any number whose value is whole, so 3.0 is taken as 3 and 2.5 is refused. The range is
// checked before the cast, because converting a double that does not fit an int is undefined
// behaviour.
std::optional<int> Parser::integerValue(const Json& v, const std::string& label, const Where& w, int lo, int hi) {
    if (!v.is_number()) {
        fail(w, label + " must be a whole number, not " + describeValue(v));
        return std::nullopt;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d) {
        fail(w, label + " must be a whole number, not " + show(d));
        return std::nullopt;
    }
    if (d < lo || d > hi) {
        fail(w, label + " must lie between " + std::to_string(lo) + " and " + std::to_string(hi) + ", not " + show(d));
        return std::nullopt;
    }
    return static_cast<int>(d);
}

std::optional<int> Parser::integer(const Json& obj, std::string_view key, const Where& w, int lo, int hi) {
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    return integerValue(*v, inQuotes(key), w, lo, hi);
}

// Strict about the type: 1, 0 and "true" are refused, not converted.
std::optional<bool> Parser::boolean(const Json& obj, std::string_view key, const Where& w) {
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        fail(w, inQuotes(key) + " must be true or false, not " + describeValue(*v));
        return std::nullopt;
    }
    return v->get<bool>();
}

// With `nonEmpty` an empty string is an error; without it the caller gets the empty string and
// decides for itself.
std::optional<std::string> Parser::string(const Json& obj, std::string_view key, const Where& w, bool nonEmpty) {
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        fail(w, inQuotes(key) + " must be a string, not " + describeValue(*v));
        return std::nullopt;
    }
    auto s = v->get<std::string>();
    if (nonEmpty && s.empty()) {
        fail(w, inQuotes(key) + " must not be empty");
        return std::nullopt;
    }
    return s;
}

// The result is 0xRRGGBB. "#RGB" is the short form in which each digit stands for a pair of equal
// ones.
std::optional<std::uint32_t> Parser::colourValue(const Json& v, const std::string& label, const Where& w) {
    auto bad = [&] {
        fail(w, label + " must be a colour \"#RRGGBB\" or \"#RGB\", not " + describeValue(v));
        return std::nullopt;
    };
    if (!v.is_string()) return bad();
    const auto& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 4) || s[0] != '#') return bad();
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return bad();
        // The short form shifts by a byte and writes the digit twice: "#F80" builds 0xFF, 0xFF88,
        // 0xFF8800. The long form appends one digit at a time.
        value = s.size() == 4 ? (value << 8) | (digit << 4) | digit : (value << 4) | digit;
    }
    return value;
}

std::optional<std::uint32_t> Parser::colour(const Json& obj, std::string_view key, const Where& w) {
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    return colourValue(*v, inQuotes(key), w);
}

std::optional<std::vector<double>> Parser::numbers(const Json& obj, std::string_view key, const Where& w,
                                                   std::size_t count) {
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    // The length must match exactly, so callers may index the result up to `count` without a
    // further check.
    if (!v->is_array() || v->size() != count) {
        fail(w, inQuotes(key) + " must be a list of " + std::to_string(count) + " numbers, not " + describeValue(*v));
        return std::nullopt;
    }
    std::vector<double> out;
    for (std::size_t i = 0; i < count; ++i) {
        // The first bad item ends the list, as a partial box or circle is of no use. Items are
        // numbered from 1 in the message.
        auto d = numberValue((*v)[i], inQuotes(key) + " item " + std::to_string(i + 1), w, Bound::Any);
        if (!d) return std::nullopt;
        out.push_back(*d);
    }
    return out;
}

std::optional<std::string> Parser::contentFile(const Json& obj, std::string_view key, const Where& w,
                                               bool mayBeMissing) {
    auto ref = string(obj, key, w, true);
    if (!ref) return std::nullopt;
    std::string why;
    // Images and sounds are named from the root of the content folder whichever file mentions
    // them, whereas includes are resolved from the folder of the including file.
    auto path = resolveContentPath("", *ref, &why);
    if (!path) {
        fail(w, inQuotes(key) + " file " + inQuotes(*ref) + " " + why);
        return std::nullopt;
    }
    // When the file may be missing, the source is not asked about it at all; only the form of the
    // path has been checked.
    if (auto fault = mayBeMissing ? std::nullopt : src_->check(*path)) {
        fail(w, inQuotes(key) + " file " + inQuotes(*ref) +
                    (fault->missing ? " does not exist (" : " cannot be read (") + src_->displayName(*path) + ")" +
                    (fault->missing ? "" : ": " + fault->reason));
        return std::nullopt;
    }
    return path;
}

// ---- files

bool Parser::parseJson(const std::string& text, const std::string& display, Json& out) {
    // nlohmann keeps the last of two equal keys; a hand-written file that
    // repeats one (two symbols of one name, say) is refused instead.
    struct Level {
        // One open object or array. For an array `index` is the element being read, starting at -1
        // so that the first element makes it 0; for an object `key` is the key read last and
        // `keys` all those seen so far.
        bool array = false;
        int index = -1;
        std::string key;
        std::set<std::string> keys;
    };
    std::vector<Level> stack;
    std::vector<std::string> repeated;
    // The path to the object now open, without that object's own level: the repeated key is named
    // separately. For a key repeated in the second child of symbol A it gives
    // "symbols.A.children[2]".
    auto locate = [&stack] {
        std::string at;
        for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
            const auto& l = stack[i];
            if (l.array)
                at += "[" + std::to_string(l.index + 1) + "]";
            else
                at += (at.empty() ? "" : ".") + l.key;
        }
        return at;
    };
    // Moves an enclosing array on to its next element. The callback must call it before it pushes
    // a level for a new object or array; afterwards the top of the stack would be the new value
    // and not the array that holds it.
    auto element = [&stack] {
        if (!stack.empty() && stack.back().array) ++stack.back().index;
    };
    Json::parser_callback_t callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                element();
                stack.emplace_back();
                break;
            case Json::parse_event_t::array_start:
                element();
                stack.emplace_back().array = true;
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!stack.empty()) stack.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!stack.empty()) {
                    auto key = parsed.get<std::string>();
                    if (!stack.back().keys.insert(key).second) {
                        // The parse goes on after a repeated key, so that one pass finds every
                        // repetition in the file.
                        std::string at = locate();
                        repeated.push_back("key " + inQuotes(key) + " appears twice in one object" +
                                           (at.empty() ? std::string(" at the top level") : " in " + at));
                    }
                    stack.back().key = std::move(key);
                }
                break;
            case Json::parse_event_t::value:
                element();
                break;
        }
        // True keeps the value; the callback only watches and filters nothing out.
        return true;
    };
    try {
        out = Json::parse(text, callback, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {
        std::string what = e.what();
        // nlohmann starts its messages with an identifier in brackets, which means nothing to
        // someone editing a movie. Only the text after it is shown.
        if (auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        fail(Where{display}, "not valid JSON: " + what);
        return false;
    }
    // Repeated keys are told only for text that parsed. Returning false for them makes visitFile
    // treat the file as not read, since one of the two values has been lost.
    for (const auto& r : repeated) fail(Where{display}, r);
    return repeated.empty();
}

void Parser::visitFile(const std::string& path, std::vector<std::string>& chain, const Where* from,
                       std::string_view ref) {
    const std::string display = src_->displayName(path);
    // Must come before the look at visited_: a file still in the chain has been visited as well,
    // and the other order would skip a cycle silently. The main file starts with an empty chain,
    // so `from` is not null here.
    if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
        std::string loop;
        for (auto it = std::find(chain.begin(), chain.end(), path); it != chain.end(); ++it) loop += *it + " -> ";
        loop += path;
        fail(*from, "include " + inQuotes(ref) + " makes a cycle (" + loop + ")");
        return;
    }
    // A file reached a second time by another way was read already.
    if (!visited_.insert(path).second) return;

    // A file that cannot be read or parsed is told alone: what its symbols
    // would have given is not there, and the errors that would follow from
    // that are not the fault.
    const FileText text = src_->read(path);
    if (text.fault) {
        if (from && text.fault->missing)
            fail(*from, "include " + inQuotes(ref) + " is missing (" + display + ")");
        else if (from)
            fail(*from, "include " + inQuotes(ref) + " cannot be read (" + display + "): " + text.fault->reason);
        else
            fail(Where{display}, "cannot be read: " + text.fault->reason);
        unreadFile_ = true;
        return;
    }
    // Done on the raw text, before the parser gets to see it, so that a file nested too deep ends
    // in a message.
    if (auto deep = jsonNestingFault(text.text)) {
        fail(Where{display}, *deep);
        unreadFile_ = true;
        return;
    }
    Json doc;
    if (!parseJson(text.text, display, doc)) {
        unreadFile_ = true;
        return;
    }
    const Where w{display};
    if (!doc.is_object()) {
        fail(w, "a movie file holds one JSON object, not " + describeValue(doc));
        return;
    }
    // Files are listed in the order they are first read, each before the files it includes.
    movie_.files.push_back(path);
    docs_.push_back({path, display, std::move(doc)});
    // The reference stays good while the includes below add more documents, because a deque does
    // not move its elements when it grows at the end. The symbol bodies collected from this file
    // rely on the same thing.
    const Json& d = docs_.back().json;

    const bool main = from == nullptr;
    if (main) {
        checkKeys(d, {"frameRate", "documentClass", "include", "symbols", "sounds"}, w);
        if (auto fps = number(d, "frameRate", w, Bound::Positive, 120)) movie_.frameRate = *fps;
        if (auto cls = string(d, "documentClass", w, true)) movie_.documentClass = *cls;
    } else {
        for (std::string_view key : {"frameRate", "documentClass"})
            if (has(d, key)) fail(w, inQuotes(key) + " belongs in the movie's main file, not in an included one");
        // The two keys that belong to the main file are allowed here because the loop above has
        // already refused them; otherwise each would be reported twice.
        checkKeys(d, {"frameRate", "documentClass", "include", "symbols", "sounds"}, w);
    }
    // A file's own symbols are registered before those of its includes, so when a name is defined
    // in both, the error points to the included file and names this one as the first.
    if (const Json* s = field(d, "symbols")) collectSymbols(*s, display);
    if (const Json* s = field(d, "sounds")) collectSounds(*s, display);

    if (const Json* inc = field(d, "include")) {
        std::vector<const Json*> items;
        if (inc->is_string()) {
            items.push_back(inc);
        } else if (inc->is_array()) {
            for (const auto& i : *inc) items.push_back(&i);
        } else {
            fail(w, "\"include\" must be a file name or a list of them, not " + describeValue(*inc));
        }
        // The folder that include names start from: "movies/ui" for "movies/ui/a.json", and empty
        // for a file at the root.
        const std::string dir = path.find('/') == std::string::npos ? "" : path.substr(0, path.rfind('/'));
        // The file is in the chain only while its includes are followed. Popping it afterwards
        // lets two files include the same third one without that counting as a cycle.
        chain.push_back(path);
        for (const Json* item : items) {
            if (!item->is_string()) {
                fail(w, "\"include\" items must be file names, not " + describeValue(*item));
                continue;
            }
            const auto& name = item->get_ref<const std::string&>();
            std::string why;
            auto target = resolveContentPath(dir, name, &why);
            if (!target) {
                fail(w, "include " + inQuotes(name) + " " + why);
                continue;
            }
            visitFile(*target, chain, &w, name);
        }
        chain.pop_back();
    }
}

// Takes {"Name": {...}} or a list of objects that carry a "name". The bodies are only registered
// here and are parsed once all files have been read.
void Parser::collectSymbols(const Json& list, const std::string& display) {
    if (list.is_object()) {
        for (const auto& [name, body] : list.items()) addSymbolSource(name, body, display, false);
    } else if (list.is_array()) {
        std::size_t i = 0;
        for (const auto& body : list) {
            ++i;
            const Where w{display, "", 0, "symbols item " + std::to_string(i)};
            if (!body.is_object()) {
                fail(w, "a symbol must be an object, not " + describeValue(body));
                continue;
            }
            auto name = string(body, "name", w, true);
            if (!name) {
                // string() has already reported a name that is empty or of the wrong type; only a
                // missing one is still to be told.
                if (!has(body, "name")) fail(w, "a symbol in a list needs a \"name\"");
                continue;
            }
            addSymbolSource(*name, body, display, true);
        }
    } else {
        fail(Where{display}, "\"symbols\" must be an object or a list, not " + describeValue(list));
    }
}

void Parser::addSymbolSource(const std::string& name, const Json& body, const std::string& display, bool listForm) {
    const Where w{display, "symbol " + inQuotes(name)};
    // An empty name can reach this only as a key of the object form, as the list form refuses it
    // earlier.
    if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos) {
        fail(w, "a symbol name must be non-empty and without spaces");
        return;
    }
    if (!body.is_object()) {
        fail(w, "a symbol must be an object, not " + describeValue(body));
        return;
    }
    // Names are unique across all files of the movie. The first definition stays registered and
    // the second is not parsed, so it adds no further errors.
    if (auto it = definedIn_.find(name); it != definedIn_.end()) {
        fail(w, "is defined twice (first in " + it->second + ")");
        return;
    }
    definedIn_[name] = display;
    sources_.push_back({display, name, &body, listForm});
}

// Takes the same two forms as the symbols, but parses each sound at once: a sound refers to no
// other definition. Errors in sounds therefore come before those in symbols.
void Parser::collectSounds(const Json& list, const std::string& display) {
    if (list.is_object()) {
        for (const auto& [name, body] : list.items()) parseSound(name, body, display, false);
    } else if (list.is_array()) {
        std::size_t i = 0;
        for (const auto& body : list) {
            ++i;
            const Where w{display, "", 0, "sounds item " + std::to_string(i)};
            if (!body.is_object()) {
                fail(w, "a sound must be an object, not " + describeValue(body));
                continue;
            }
            auto name = string(body, "name", w, true);
            if (!name) {
                if (!has(body, "name")) fail(w, "a sound in a list needs a \"name\"");
                continue;
            }
            parseSound(*name, body, display, true);
        }
    } else {
        fail(Where{display}, "\"sounds\" must be an object or a list, not " + describeValue(list));
    }
}

void Parser::parseSound(const std::string& name, const Json& body, const std::string& display, bool listForm) {
    const Where w{display, "sound " + inQuotes(name)};
    if (auto it = soundFiles_.find(name); it != soundFiles_.end()) {
        fail(w, "is defined twice (first in " + it->second + ")");
        return;
    }
    // Registered before the body is checked, so a second sound of this name is reported even when
    // this one turns out to be bad.
    soundFiles_[name] = display;
    SoundDef sound;
    sound.name = name;
    sound.movie = movie_.path;
    sound.definedIn = display;
    // A missing sound file refuses the movie only when the caller asks for
    // that (the validator does); the app plays the sound's tone instead.
    const bool mayBeMissing = opt_->soundFilesMayBeMissing;
    if (body.is_string()) {
        // Short form: "Name": "sounds/file.ogg".
        Json wrapped = {{"file", body}};
        // The bare string is wrapped in an object so that both forms go through the same path
        // checks and get the same messages.
        auto file = contentFile(wrapped, "file", w, mayBeMissing);
        if (!file) return;
        sound.file = *file;
        movie_.sounds.push_back(std::move(sound));
        return;
    }
    if (!body.is_object()) {
        fail(w, "a sound must be a file name or an object, not " + describeValue(body));
        return;
    }
    checkKeys(body, listForm ? Keys{"name", "file", "tone", "stream"} : Keys{"file", "tone", "stream"}, w);
    // Both may be given; the tone is then read and kept beside the file.
    const bool hasFile = has(body, "file"), hasTone = has(body, "tone");
    if (!hasFile && !hasTone) {
        fail(w, "needs a \"file\" or a \"tone\"");
        return;
    }
    if (auto stream = boolean(body, "stream", w)) {
        if (*stream && !hasFile) fail(w, "\"stream\" needs a \"file\" to stream");
        sound.stream = *stream;
    }
    if (hasFile) {
        auto file = contentFile(body, "file", w, mayBeMissing);
        if (!file) return;
        sound.file = *file;
    }
    if (hasTone) {
        // The key is known to be there: looking up a missing key in a const nlohmann object with
        // [] is undefined.
        const Json& t = body["tone"];
        const Where tw = w.in("tone");
        if (!t.is_object()) {
            fail(tw, "must be an object, not " + describeValue(t));
            return;
        }
        checkKeys(t, kToneKeys, tw);
        // Fills the sound's own tone in place; whatever the file leaves out keeps the default of
        // ToneDef.
        ToneDef& tone = sound.tone;
        if (auto wave = string(t, "wave", tw, true)) {
            static const std::pair<std::string_view, ToneDef::Wave> waves[] = {{"sine", ToneDef::Wave::Sine},
                                                                              {"square", ToneDef::Wave::Square},
                                                                              {"triangle", ToneDef::Wave::Triangle},
                                                                              {"saw", ToneDef::Wave::Saw},
                                                                              {"noise", ToneDef::Wave::Noise}};
            auto it = std::find_if(std::begin(waves), std::end(waves), [&](const auto& p) { return p.first == *wave; });
            if (it == std::end(waves))
                fail(tw, "\"wave\" must be sine, square, triangle, saw or noise, not " + inQuotes(*wave));
            else
                tone.wave = it->second;
        }
        const Json* notes = field(t, "notes");
        if (!notes) {
            fail(tw, "needs \"notes\" (a list of frequencies in Hz, 0 for a rest)");
        } else if (!notes->is_array() || notes->empty()) {
            fail(tw, "\"notes\" must be a non-empty list of frequencies, not " + describeValue(*notes));
        } else {
            // Every bad note is reported, not just the first. A note of 0 Hz is a rest, hence the
            // bound that lets zero through.
            for (std::size_t i = 0; i < notes->size(); ++i)
                if (auto hz = numberValue((*notes)[i], "note " + std::to_string(i + 1), tw, Bound::NonNegative, 20000))
                    tone.notes.push_back(*hz);
        }
        if (auto s = number(t, "noteSeconds", tw, Bound::Positive, 60)) tone.noteSeconds = *s;
        if (auto g = number(t, "gain", tw, Bound::Unit)) tone.gain = *g;
        if (auto a = number(t, "attack", tw, Bound::NonNegative, 10)) tone.attack = *a;
        if (auto r = number(t, "release", tw, Bound::NonNegative, 10)) tone.release = *r;
    }
    movie_.sounds.push_back(std::move(sound));
}

// ---- symbols

void Parser::parseSymbol(const SymbolSource& s) {
    // The definition stays open to change after this: crossCheck still works out its nesting and
    // instance count.
    auto def = std::make_shared<SymbolDef>();
    def->name = s.name;
    def->movie = movie_.path;
    def->definedIn = s.file;
    const Where w{s.file, "symbol " + inQuotes(s.name)};
    const Json& b = *s.body;

    // "name" is accepted here for both forms, so that in the object form it gets the message above
    // and is not called an unknown key as well.
    const Keys keys = {"name", "frames", "labels", "base", "children"};
    if (!s.listForm && has(b, "name"))
        fail(w, "\"name\" is not needed: the symbol's key in \"symbols\" is its name");
    checkKeys(b, keys, w);

    // The frame count must be read before the labels and children, whose frames are checked
    // against it.
    if (auto n = integer(b, "frames", w, 1, 100000)) def->frameCount = *n;
    if (auto base = string(b, "base", w, true)) {
        if (*base == "movieclip")
            def->base = SymbolDef::Base::MovieClip;
        else if (*base == "sprite")
            def->base = SymbolDef::Base::SpriteClip;
        else if (*base == "button")
            def->base = SymbolDef::Base::Button;
        else
            fail(w, "\"base\" must be movieclip, sprite or button, not " + inQuotes(*base));
    }
    // Tested whether or not "base" was valid; after a bad one the default base is used.
    if (def->base == SymbolDef::Base::SpriteClip && def->frameCount != 1)
        fail(w, "a sprite has one frame, not " + std::to_string(def->frameCount));
    if (def->base == SymbolDef::Base::Button && def->frameCount > 4)
        fail(w, "a button has at most 4 frames (up, over, down, hit), not " + std::to_string(def->frameCount));

    if (const Json* labels = field(b, "labels")) parseLabels(*labels, *def, w);

    if (const Json* children = field(b, "children")) {
        if (!children->is_array()) {
            fail(w, "\"children\" must be a list (bottom first), not " + describeValue(*children));
        } else {
            // Shared by all children of this symbol, and by no other: the same child name in two
            // symbols is no conflict.
            std::vector<NamedChild> named;
            for (std::size_t i = 0; i < children->size(); ++i) parseChild((*children)[i], i, *def, w, named);
        }
    }
    // Every source ends up here, errors or not. References recorded by parseChild used
    // symbols_.size() as the index of this symbol, so it must be appended after its children are
    // parsed and exactly once.
    symbols_.push_back(std::move(def));
    symbolFiles_.push_back(s.file);
}

// Brings both forms, {"open": 5} and [{"name": "open", "frame": 5}], into one list, so that the
// checks below are written once.
void Parser::parseLabels(const Json& labels, SymbolDef& def, const Where& w) {
    std::vector<std::pair<std::string, const Json*>> items;
    if (labels.is_object()) {
        for (const auto& [name, frame] : labels.items()) items.emplace_back(name, &frame);
    } else if (labels.is_array()) {
        std::size_t i = 0;
        for (const auto& l : labels) {
            ++i;
            const Where lw = w.in("label " + std::to_string(i));
            if (!l.is_object()) {
                fail(lw, "must be an object {\"name\": ..., \"frame\": ...}, not " + describeValue(l));
                continue;
            }
            checkKeys(l, {"name", "frame"}, lw);
            // An empty name is let through here, since the loop below refuses it for both forms.
            auto name = string(l, "name", lw, false);
            const Json* frame = field(l, "frame");
            if (!name || !frame) {
                if (!has(l, "name") || !frame) fail(lw, "needs a \"name\" and a \"frame\"");
                continue;
            }
            items.emplace_back(*name, frame);
        }
    } else {
        fail(w, "\"labels\" must be an object {\"label\": frame} or a list, not " + describeValue(labels));
        return;
    }
    for (const auto& [name, frameValue] : items) {
        if (name.empty()) {
            fail(w, "a label name must not be empty");
            continue;
        }
        // The full range of int is allowed, so that a label on frame 12 of a 10-frame symbol gets
        // the message below, which tells how many frames there are.
        auto frame = integerValue(*frameValue, "label " + inQuotes(name), w, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max());
        if (!frame) continue;
        if (*frame < 1 || *frame > def.frameCount) {
            fail(w.at(*frame), "label " + inQuotes(name) + " is on a frame the symbol does not have (it has " +
                                   std::to_string(def.frameCount) + (def.frameCount == 1 ? " frame)" : " frames)"));
            continue;
        }
        if (int other = def.frameOfLabel(name); other != 0) {
            fail(w.at(*frame), "label " + inQuotes(name) + " is given twice (also on frame " + std::to_string(other) + ")");
            continue;
        }
        def.labels.push_back({*frame, name});
    }
    // Labels end up in the order of their frames; the stable sort keeps those on one frame in the
    // order they were written.
    std::stable_sort(def.labels.begin(), def.labels.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
}

// Turns one entry of "children" into a Placement. It first finds the kind and a label for
// messages, then reads the span, what belongs to the kind, and the filters and keyframes. Only an
// entry that is no object or has no single kind is given up early; after other errors it goes on,
// to report as many as it can.
void Parser::parseChild(const Json& c, std::size_t index, SymbolDef& def, const Where& w,
                        std::vector<NamedChild>& named) {
    const std::string ordinal = "#" + std::to_string(index + 1);
    if (!c.is_object()) {
        fail(w.in("child " + ordinal), "must be an object, not " + describeValue(c));
        return;
    }
    Placement p;
    // Which kind: the key that names it.
    std::vector<std::string_view> kinds;
    for (std::string_view k : {"symbol", "shape", "text", "image", "picture"})
        if (has(c, k)) kinds.push_back(k);
    bool shortShape = false;
    for (auto k : kFigureKeys)
        if (has(c, k)) shortShape = true;
    // A figure written straight into the child is entered once, under "rect", whichever figure it
    // is. Two figures in one child thus still count as one kind, and parseShapeItem reports them.
    if (shortShape) kinds.push_back("rect");

    std::string label;
    // The label that messages use for this child: its name if it has one, else its position from 1
    // with the symbol or kind it shows, as in `child #2 (shape)`.
    if (const Json* n = field(c, "name"); n && n->is_string() && !n->get_ref<const std::string&>().empty()) {
        label = "child " + inQuotes(n->get_ref<const std::string&>());
    } else if (const Json* sym = field(c, "symbol"); sym && sym->is_string()) {
        label = "child " + ordinal + " (symbol " + inQuotes(sym->get_ref<const std::string&>()) + ")";
    } else {
        label = "child " + ordinal + (kinds.size() == 1 ? " (" + std::string(shortShape ? "shape" : kinds[0]) + ")" : "");
    }
    Where cw = w.in(label);

    if (kinds.empty()) {
        fail(cw, "says neither \"symbol\", \"shape\" (or a figure such as \"rect\"), \"text\", \"image\" nor \"picture\"");
        return;
    }
    if (kinds.size() > 1) {
        std::string list;
        for (auto k : kinds) list += (list.empty() ? "" : ", ") + (k == "rect" && shortShape ? std::string("a figure") : inQuotes(k));
        fail(cw, "gives more than one kind of child: " + list);
        return;
    }
    const std::string_view kind = kinds[0];

    if (auto name = string(c, "name", cw, true)) p.name = *name;

    // Span.
    bool spanOk = true;
    // Without "frames" the child is there on all frames of the symbol.
    p.firstFrame = 1;
    p.lastFrame = def.frameCount;
    if (const Json* f = field(c, "frames")) {
        if (f->is_string() && f->get_ref<const std::string&>() == "all") {
            // the default
        } else if (f->is_number()) {
            // Read over the full range of int, so that a frame outside the symbol gets the span's
            // own message below and not one about int limits.
            if (auto n = integerValue(*f, "\"frames\"", cw, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()))
                p.firstFrame = p.lastFrame = *n;
            else
                spanOk = false;
        } else if (f->is_array() && f->size() == 2) {
            // Both ends are read before either result is looked at, so two bad ends give two
            // messages.
            auto a = integerValue((*f)[0], "\"frames\" first", cw, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max());
            auto b = integerValue((*f)[1], "\"frames\" last", cw, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max());
            if (a && b) {
                p.firstFrame = *a;
                p.lastFrame = *b;
            } else {
                spanOk = false;
            }
        } else {
            fail(cw, "\"frames\" must be [first, last], a frame number or \"all\", not " + describeValue(*f));
            spanOk = false;
        }
        if (spanOk && p.firstFrame > p.lastFrame) {
            fail(cw.at(p.firstFrame), "span " + std::to_string(p.firstFrame) + "-" + std::to_string(p.lastFrame) +
                                          " ends before it starts");
            spanOk = false;
        } else if (spanOk && (p.firstFrame < 1 || p.lastFrame > def.frameCount)) {
            fail(cw.at(p.firstFrame), "span " + spanText(p.firstFrame, p.lastFrame) +
                                          " lies outside the symbol's frames " + spanText(1, def.frameCount));
            spanOk = false;
        }
        if (!spanOk) {
            // After a bad span the child is treated as if it were on every frame, so that the rest
            // can still be checked. spanOk stays false and stops parseKeyframes from measuring
            // keyframes against a span nobody wrote.
            p.firstFrame = 1;
            p.lastFrame = def.frameCount;
        }
    }
    // From here on messages about this child name the first frame on which it appears.
    cw.frame = p.firstFrame;

    // Kind.
    Keys allowed = kChildCommonKeys;
    if (kind == "symbol") {
        p.kind = Placement::Kind::Symbol;
        allowed.push_back("symbol");
        if (auto s = string(c, "symbol", cw, true)) {
            p.symbol = *s;
            // symbols_.size() is the index the symbol being parsed will get, as it is appended
            // only after its last child. Whether the target exists is decided in crossCheck.
            refs_.push_back({symbols_.size(), *s, cw});
        }
    } else if (kind == "shape" || shortShape) {
        p.kind = Placement::Kind::Shape;
        if (shortShape) {
            // In the short form the figure's keys sit beside the child's own, so they are allowed
            // for the child as a whole and checked once, at the end of the kinds.
            allowed = join(allowed, kShapeItemKeys);
            if (auto item = parseShapeItem(c, cw)) p.shapes.push_back(*item);
        } else {
            allowed.push_back("shape");
            const Json& s = c["shape"];
            if (s.is_object()) {
                checkKeys(s, kShapeItemKeys, cw);
                // A refused figure is left out, but its errors are recorded, so no movie is handed
                // out without it.
                if (auto item = parseShapeItem(s, cw)) p.shapes.push_back(*item);
            } else if (s.is_array() && !s.empty()) {
                for (std::size_t i = 0; i < s.size(); ++i) {
                    const Where iw = cw.in("figure " + std::to_string(i + 1));
                    if (!s[i].is_object()) {
                        fail(iw, "must be an object, not " + describeValue(s[i]));
                        continue;
                    }
                    checkKeys(s[i], kShapeItemKeys, iw);
                    if (auto item = parseShapeItem(s[i], iw)) p.shapes.push_back(*item);
                }
            } else {
                fail(cw, "\"shape\" must be a figure or a non-empty list of figures, not " + describeValue(s));
            }
        }
    } else if (kind == "text") {
        p.kind = Placement::Kind::Text;
        allowed = join(allowed, kTextKeys);
        // An empty text is allowed, for a field that starts with nothing in it.
        if (auto t = string(c, "text", cw, false)) p.text = *t;
        if (auto s = number(c, "size", cw, Bound::Positive, 1000)) p.fontSize = *s;
        if (auto col = colour(c, "color", cw)) p.textColor = *col;
        if (auto b = boolean(c, "bold", cw)) p.bold = *b;
        if (auto a = string(c, "align", cw, true)) {
            if (*a == "left")
                p.align = TextAlign::Left;
            else if (*a == "centre" || *a == "center")
                p.align = TextAlign::Centre;
            else if (*a == "right")
                p.align = TextAlign::Right;
            else
                fail(cw, "\"align\" must be left, centre or right, not " + inQuotes(*a));
        }
        if (auto bw = number(c, "width", cw, Bound::Positive, 10000)) p.boxWidth = *bw;
        if (auto bh = number(c, "height", cw, Bound::Positive, 10000)) p.boxHeight = *bh;
        if (auto wr = boolean(c, "wrap", cw)) p.wrap = *wr;
        // A line that may not wrap must fit across its box (measured where
        // the text font is there to measure it).
        if (!p.wrap && !p.text.empty()) {
            const TextStyle style{p.fontSize, p.bold, p.align, false};
            std::optional<TextExtent> e;
            // A measure supplied by the caller comes before the shared Typesetter. With neither at
            // hand the width goes unchecked, so whether this error appears depends on where the
            // movie is read.
            if (opt_->measure)
                e = opt_->measure(p.text, style, p.boxWidth);
            else if (Typesetter::shared().available())
                e = Typesetter::shared().measure(p.text, style, p.boxWidth);
            if (e && !e->fitsAcross(p.boxWidth))
                fail(cw, "its text is " + show(std::ceil(e->logical.width + 2 * Typesetter::kGutter)) +
                             " units wide but its box only " + show(p.boxWidth) +
                             ": widen the box or set \"wrap\"");
        }
    } else if (kind == "picture") {
        p.kind = Placement::Kind::Picture;
        allowed = join(allowed, kPictureKeys);
        if (auto pic = string(c, "picture", cw, true)) {
            if (auto why = pictureFault(*pic))
                fail(cw, "\"picture\" must be one emoji or a short emoji sequence, not " + inQuotes(*pic) + " (" +
                             *why + ")");
            p.picture = *pic;
        }
        if (auto sz = number(c, "size", cw, Bound::Positive, 2000)) p.pictureSize = *sz;
        if (auto cap = string(c, "caption", cw, true)) {
            if (cap->find_first_of("\r\n") != std::string::npos)
                fail(cw, "\"caption\" is one line: a word or two under the picture");
            p.caption = *cap;
        }
    } else {
        p.kind = Placement::Kind::Image;
        allowed = join(allowed, kImageKeys);
        // Unlike a sound file, an image must always exist: contentFile is called without
        // mayBeMissing.
        if (auto file = contentFile(c, "image", cw)) p.imageFile = *file;
        auto iw = number(c, "width", cw, Bound::AtLeastOne, 4096);
        auto ih = number(c, "height", cw, Bound::AtLeastOne, 4096);
        // Asks for the keys and not for the values read, since a size that was given but refused
        // has been reported already.
        if (!has(c, "width") || !has(c, "height")) fail(cw, "an image needs a \"width\" and a \"height\"");
        if (iw) p.imageWidth = *iw;
        if (ih) p.imageHeight = *ih;
    }
    // Can only be done now, as the allowed keys depend on the kind.
    checkKeys(c, allowed, cw);

    // Input flags belong to clips.
    for (std::string_view flag : {"mouseEnabled", "mouseChildren", "buttonMode"}) {
        if (!has(c, flag)) continue;
        if (p.kind != Placement::Kind::Symbol) {
            fail(cw, inQuotes(flag) + " applies only to symbol children (shapes, text, images and pictures take no input)");
            continue;
        }
        // When the value is refused, the flag stays unset, just as when it is absent.
        auto v = boolean(c, flag, cw);
        if (flag == "mouseEnabled") p.mouseEnabled = v;
        if (flag == "mouseChildren") p.mouseChildren = v;
        if (flag == "buttonMode") p.buttonMode = v;
    }

    if (const Json* f = field(c, "filters")) parseFilters(*f, p, cw);

    DisplayObject::TimelineProperties base;
    readProperties(c, base, cw);
    // The child's own properties become the keyframe of its first frame, so a placement has at
    // least one keyframe. parseKeyframes starts from this one and must run after it.
    p.keyframes.push_back({p.firstFrame, base});
    if (const Json* k = field(c, "keyframes")) parseKeyframes(*k, p, spanOk, cw);

    if (!p.name.empty()) {
        for (const auto& other : named) {
            // Spans are inclusive and clash when they share a frame: 1-5 and 5-9 clash on frame 5,
            // the later of the two first frames, while 1-4 and 5-9 may use the same name.
            if (other.name != p.name || other.last < p.firstFrame || other.first > p.lastFrame) continue;
            fail(cw.at(std::max(other.first, p.firstFrame)),
                 "another child of this name is there on the same frame (" + other.label + ")");
            // One clash a child is enough, even if several earlier children have the name.
            break;
        }
        named.push_back({p.name, p.firstFrame, p.lastFrame, "child " + ordinal});
    }
    def.placements.push_back(std::move(p));
}

// Writes only the properties that `obj` names and that are valid, and leaves the others in `p`
// alone. Keyframes rely on this to carry values over.
void Parser::readProperties(const Json& obj, DisplayObject::TimelineProperties& p, const Where& w) {
    if (auto v = number(obj, "x", w)) p.x = *v;
    if (auto v = number(obj, "y", w)) p.y = *v;
    if (has(obj, "scale") && (has(obj, "scaleX") || has(obj, "scaleY")))
        fail(w, "give \"scale\" or \"scaleX\"/\"scaleY\", not both");
    // "scale" sets both axes, also in a keyframe that follows different values for the two.
    if (auto v = number(obj, "scale", w)) p.scaleX = p.scaleY = *v;
    if (auto v = number(obj, "scaleX", w)) p.scaleX = *v;
    if (auto v = number(obj, "scaleY", w)) p.scaleY = *v;
    if (auto v = number(obj, "rotation", w)) p.rotation = *v;
    if (auto v = number(obj, "alpha", w, Bound::Unit)) p.alpha = *v;
    if (auto v = boolean(obj, "visible", w)) p.visible = *v;
}

// Reads one figure from an object, either an entry of "shape" or the child itself in the short
// form, which is why unknown keys are checked by the callers and not here.
std::optional<ShapeItem> Parser::parseShapeItem(const Json& o, const Where& w) {
    std::vector<std::string_view> figures;
    for (auto k : kFigureKeys)
        if (has(o, k)) figures.push_back(k);
    if (figures.size() != 1) {
        if (figures.empty())
            fail(w, "a figure needs one of \"rect\", \"roundRect\", \"ellipse\", \"circle\" or \"polygon\"");
        else
            fail(w, "a figure has one of \"rect\", \"roundRect\", \"ellipse\", \"circle\" or \"polygon\", not " +
                        inQuotes(figures[0]) + " and " + inQuotes(figures[1]));
        return std::nullopt;
    }
    const std::string_view figure = figures[0];
    // Counts the dropped errors as well, so an error past the limit is noticed too. Any difference
    // at the end means that the figure had a fault and is not returned.
    const std::size_t errorsBefore = errors_.size() + dropped_;
    ShapeItem item;
    if (figure == "rect" || figure == "roundRect" || figure == "ellipse") {
        item.kind = figure == "rect"        ? ShapeItem::Kind::Rect
                    : figure == "roundRect" ? ShapeItem::Kind::RoundRect
                                            : ShapeItem::Kind::Ellipse;
        if (auto box = numbers(o, figure, w, 4)) {
            if ((*box)[2] <= 0 || (*box)[3] <= 0)
                fail(w, inQuotes(figure) + " [x, y, width, height] needs a width and a height greater than 0");
            item.box = Rect{(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
        }
        if (figure == "roundRect") {
            // The corner radius of a roundRect that gives none.
            item.cornerRadius = 8;
            if (auto r = number(o, "radius", w, Bound::NonNegative)) item.cornerRadius = *r;
        }
    } else if (figure == "circle") {
        item.kind = ShapeItem::Kind::Ellipse;
        if (auto c = numbers(o, figure, w, 3)) {
            const double r = (*c)[2];
            if (r <= 0) fail(w, "\"circle\" [x, y, radius] needs a radius greater than 0");
            // A circle is stored as an ellipse in its bounding box: [50, 40, 10] becomes x 40, y
            // 30, width 20 and height 20.
            item.box = Rect{(*c)[0] - r, (*c)[1] - r, 2 * r, 2 * r};
        }
    } else {
        item.kind = ShapeItem::Kind::Polygon;
        const Json& pts = o["polygon"];
        if (!pts.is_array() || pts.size() < 3) {
            fail(w, "\"polygon\" must be a list of at least 3 points [x, y], not " + describeValue(pts));
        } else {
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const Json& pt = pts[i];
                const std::string label = "\"polygon\" point " + std::to_string(i + 1);
                if (!pt.is_array() || pt.size() != 2) {
                    fail(w, label + " must be [x, y], not " + describeValue(pt));
                    // A bad point is skipped and the rest are still checked, so that all bad
                    // points are told in one go.
                    continue;
                }
                auto x = numberValue(pt[0], label, w, Bound::Any);
                auto y = numberValue(pt[1], label, w, Bound::Any);
                if (x && y) item.points.push_back({*x, *y});
            }
        }
    }
    if (figure != "roundRect" && has(o, "radius")) fail(w, "\"radius\" belongs to a \"roundRect\" only");

    // "none" leaves the inside unpainted; without "fill" the item keeps its default colour.
    if (const Json* fill = field(o, "fill")) {
        if (fill->is_string() && fill->get_ref<const std::string&>() == "none")
            item.filled = false;
        else if (auto col = colourValue(*fill, "\"fill\"", w))
            item.fillColor = *col;
    }
    if (auto a = number(o, "fillAlpha", w, Bound::Unit)) item.fillAlpha = *a;
    // A width that is given counts, even 0. Without one, a line colour or opacity alone asks for a
    // line, which is then 1 wide.
    if (auto lw = number(o, "lineWidth", w, Bound::NonNegative, 1000))
        item.lineWidth = *lw;
    else if (has(o, "lineColor") || has(o, "lineAlpha"))
        item.lineWidth = 1;
    if (auto col = colour(o, "lineColor", w)) item.lineColor = *col;
    if (auto a = number(o, "lineAlpha", w, Bound::Unit)) item.lineAlpha = *a;
    if (errors_.size() + dropped_ != errorsBefore) return std::nullopt;
    return item;
}

// Glow is the only filter there is, and the "glow" key is both its mark and its colour. Filters
// are kept in the order they are written.
void Parser::parseFilters(const Json& list, Placement& p, const Where& w) {
    if (!list.is_array()) {
        fail(w, "\"filters\" must be a list, not " + describeValue(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& f = list[i];
        const Where fw = w.in("filter " + std::to_string(i + 1));
        if (!f.is_object()) {
            fail(fw, "must be an object, not " + describeValue(f));
            continue;
        }
        checkKeys(f, kFilterKeys, fw);
        // Settings that are left out or refused keep the defaults of GlowFilter.
        GlowFilter g;
        if (!has(f, "glow")) {
            fail(fw, "needs \"glow\": the glow's colour");
            continue;
        }
        if (auto col = colour(f, "glow", fw)) g.color = *col;
        if (auto v = number(f, "alpha", fw, Bound::Unit)) g.alpha = *v;
        if (auto v = number(f, "blurX", fw, Bound::NonNegative, 255)) g.blurX = *v;
        if (auto v = number(f, "blurY", fw, Bound::NonNegative, 255)) g.blurY = *v;
        if (auto v = number(f, "strength", fw, Bound::NonNegative, 255)) g.strength = *v;
        if (auto v = integer(f, "quality", fw, 1, 15)) g.quality = *v;
        if (auto v = boolean(f, "inner", fw)) g.inner = *v;
        if (auto v = boolean(f, "knockout", fw)) g.knockout = *v;
        p.filters.push_back(g);
    }
}

// Adds keyframes after the one made from the child's own properties, which must already be there.
// Checking and ordering come first and the properties are read in a second pass, because each
// keyframe builds on the one before it.
void Parser::parseKeyframes(const Json& list, Placement& p, bool spanOk, const Where& w) {
    if (!list.is_array()) {
        fail(w, "\"keyframes\" must be a list, not " + describeValue(list));
        return;
    }
    std::vector<std::pair<int, const Json*>> keys;
    const Keys allowed = join({"frame"}, kPropertyKeys);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& k = list[i];
        const Where kw = w.in("keyframe " + std::to_string(i + 1));
        if (!k.is_object()) {
            fail(kw, "must be an object, not " + describeValue(k));
            continue;
        }
        checkKeys(k, allowed, kw);
        if (!has(k, "frame")) {
            fail(kw, "needs a \"frame\"");
            continue;
        }
        // Any int is taken here, so that a frame outside the span is reported with the span beside
        // it.
        auto f = integer(k, "frame", kw, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!f) continue;
        // After a refused span, p covers the whole symbol instead of what was written, so this
        // test would blame keyframes for the span's error.
        if (spanOk && !p.covers(*f)) {
            fail(w.at(*f), "keyframe at frame " + std::to_string(*f) + " lies outside its span " +
                               spanText(p.firstFrame, p.lastFrame));
            continue;
        }
        if (std::any_of(keys.begin(), keys.end(), [&](const auto& e) { return e.first == *f; })) {
            fail(w.at(*f), "has two keyframes at frame " + std::to_string(*f));
            continue;
        }
        keys.emplace_back(*f, &k);
    }
    // Values carry over by frame and not by the order in which the list is written.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A keyframe changes what it names; the rest carries over from the one before.
    DisplayObject::TimelineProperties current = p.keyframes.front().properties;
    // With x 10 and y 5 on the child, a keyframe {"frame": 10, "x": 50} and one {"frame": 20, "y":
    // 0}, frame 10 has x 50 and y 5, and frame 20 has x 50 and y 0.
    for (const auto& [frame, k] : keys) {
        readProperties(*k, current, w.at(frame).in("keyframe"));
        // A keyframe on the first frame amends the opening one instead of adding a second for the
        // same frame.
        if (frame == p.firstFrame)
            p.keyframes.front().properties = current;
        else
            p.keyframes.push_back({frame, current});
    }
}

// ---- the whole movie

void Parser::crossCheck() {
    // From a symbol's name to its place in symbols_, for this check only.
    std::map<std::string, std::size_t, std::less<>> index;
    for (std::size_t i = 0; i < symbols_.size(); ++i) index[symbols_[i]->name] = i;
    // A name counts as known if this movie defines it or, where the caller gave a knownClass
    // function, if that says so.
    auto known = [&](std::string_view name) {
        return index.count(name) != 0 || (opt_->knownClass && opt_->knownClass(name));
    };

    // Sounds and symbols share one set of names, so a sound may not be called like a symbol of the
    // same movie.
    for (const auto& sound : movie_.sounds)
        if (index.count(sound.name) != 0)
            fail(Where{soundFiles_[sound.name], "sound " + inQuotes(sound.name)},
                 "has the name of a symbol of the movie (" + definedIn_[sound.name] + ")");

    // Children name symbols of the movie or classes known before it.
    Edges edges(symbols_.size());
    for (const auto& ref : refs_) {
        // The movie's own symbols come first, so one of them is used even when a class known
        // before has the same name.
        if (auto it = index.find(ref.target); it != index.end()) {
            // One edge for each child, so a symbol placed twice counts twice. The pointer into
            // refs_ is good because nothing is added there during the checks.
            edges[ref.from].emplace_back(it->second, &ref.where);
        } else if (known(ref.target)) {
            // A symbol from outside brings finished totals and is added in at once, not walked.
            // This has to happen before checkNesting, which builds on these values.
            if (const SymbolDefPtr outside = opt_->knownSymbol ? opt_->knownSymbol(ref.target) : nullptr) {
                SymbolDef& from = *symbols_[ref.from];
                from.nesting = std::max(from.nesting, 1 + outside->nesting);
                // The count stops one above the limit: enough to know that it is exceeded, and it
                // cannot overflow however many symbols multiply up.
                from.instances = std::min(from.instances + outside->instances, kMaxSymbolInstances + 1);
            }
        } else {
            fail(ref.where, "names no symbol " + inQuotes(ref.target) +
                                " (neither in this movie nor in a movie loaded before it)");
        }
    }

    checkNesting(edges);

    if (!movie_.documentClass.empty() && !known(movie_.documentClass))
        fail(Where{mainDisplay_}, "\"documentClass\" " + inQuotes(movie_.documentClass) + " names no symbol of the movie");
}

// A symbol may not contain itself, at any depth (building it would not end),
// nor nest symbols deeper than kMaxSymbolNesting. A depth-first walk with its
// own stack, so that no chain of symbols, however long, can exhaust the
// thread's stack here.
void Parser::checkNesting(const Edges& edges) {
    // New has not been reached, OnPath is being walked (itself or something it contains), and Done
    // has its final depth and count.
    enum : std::uint8_t { New, OnPath, Done };
    std::vector<std::uint8_t> state(symbols_.size(), New);
    std::vector<std::size_t> path;         // the symbols being walked, outermost first
    std::vector<std::size_t> nextEdge;     // for each of them, the next child to look at
    // Each symbol serves as a start in turn, so those that nothing places, and separate groups,
    // are walked too.
    for (std::size_t root = 0; root < symbols_.size(); ++root) {
        if (state[root] != New) continue;
        state[root] = OnPath;
        path.push_back(root);
        nextEdge.push_back(0);
        while (!path.empty()) {
            const std::size_t u = path.back();
            if (nextEdge.back() < edges[u].size()) {
                // The edge is counted off before anything is pushed, so when the walk comes back
                // to this symbol it goes on with the next child.
                const auto& [v, where] = edges[u][nextEdge.back()++];
                // Reaching a symbol that is still on the path means that it contains itself. The
                // message lists the path from there: for A that holds B that holds A, "A -> B ->
                // A". The edge is not followed, so the walk ends all the same.
                if (state[v] == OnPath) {
                    std::string loop;
                    for (auto it = std::find(path.begin(), path.end(), v); it != path.end(); ++it)
                        loop += symbols_[*it]->name + " -> ";
                    loop += symbols_[v]->name;
                    fail(*where, "makes symbol " + inQuotes(symbols_[v]->name) + " contain itself (" + loop + ")");
                } else if (state[v] == New) {
                    state[v] = OnPath;
                    path.push_back(v);
                    nextEdge.push_back(0);
                }
                // Only one child is taken at a time; the symbol stays on the path, and its totals
                // wait until its last edge is used up.
                continue;
            }
            // Every child is done: the depth of this symbol is one more than its deepest child's.
            SymbolDef& def = *symbols_[u];
            // Every child counts as one instance, and a symbol child adds what it holds: three
            // children, two of them of a symbol that holds 4, add 3 + 4 + 4 = 11.
            def.instances = std::min(def.instances + def.placements.size(), kMaxSymbolInstances + 1);
            for (const auto& [v, where] : edges[u]) {
                // A child that is not done closes a cycle, which has been reported; its totals are
                // not final and are left out.
                if (state[v] != Done) continue;
                def.nesting = std::max(def.nesting, symbols_[v]->nesting + 1);
                def.instances = std::min(def.instances + symbols_[v]->instances, kMaxSymbolInstances + 1);
            }
            state[u] = Done;
            path.pop_back();
            nextEdge.pop_back();
        }
    }
    // Name each symbol where the nesting first goes past the limit; those that
    // contain it are too deep through it.
    for (std::size_t u = 0; u < symbols_.size(); ++u) {
        const SymbolDef& def = *symbols_[u];
        if (def.nesting <= kMaxSymbolNesting) continue;
        if (std::any_of(edges[u].begin(), edges[u].end(),
                        [&](const auto& e) { return symbols_[e.first]->nesting > kMaxSymbolNesting; }))
            continue;
        std::string chain = def.name;
        // The message shows at most three steps down the deepest branch. A step goes to a child
        // whose depth is exactly one less, and the chain ends early where the depth comes from a
        // symbol of another movie, which has no edge here.
        for (std::size_t at = u, steps = 0; steps < 3; ++steps) {
            const std::size_t* deeper = nullptr;
            for (const auto& [v, where] : edges[at])
                if (symbols_[v]->nesting + 1 == symbols_[at]->nesting) deeper = &v;
            if (!deeper) break;
            at = *deeper;
            chain += " -> " + symbols_[at]->name;
        }
        fail(Where{symbolFiles_[u], "symbol " + inQuotes(def.name)},
             "nests symbols " + std::to_string(def.nesting) + " deep (" + chain + " -> ...); a movie may nest them at most " +
                 std::to_string(kMaxSymbolNesting) + " deep");
    }
    // The same for the instances a symbol holds: each symbol where the count
    // first passes the limit (those that hold it pass it through it).
    for (std::size_t u = 0; u < symbols_.size(); ++u) {
        const SymbolDef& def = *symbols_[u];
        // A symbol already refused for its depth is not reported a second time for its size.
        if (def.instances <= kMaxSymbolInstances || def.nesting > kMaxSymbolNesting) continue;
        if (std::any_of(edges[u].begin(), edges[u].end(),
                        [&](const auto& e) { return symbols_[e.first]->instances > kMaxSymbolInstances; }))
            continue;
        fail(Where{symbolFiles_[u], "symbol " + inQuotes(def.name)},
             "holds more than " + std::to_string(kMaxSymbolInstances) +
                 " instances, counting what its symbol children hold; a movie may build at most that many from one symbol");
    }
}

void Parser::read(const MovieSource& source, const MovieParseOptions& options, const std::string& path) {
    // Both pointers are borrowed for the duration of this call and cleared at its end.
    src_ = &source;
    opt_ = &options;
    maxErrors_ = options.maxErrors;
    movie_.path = path;
    mainDisplay_ = source.displayName(path);
    std::vector<std::string> chain;
    visitFile(path, chain, nullptr, path);
    // Symbols are parsed only when every file was read: with one missing, the messages that
    // followed from the gap would hide the real cause.
    if (!unreadFile_)
        for (const auto& s : sources_) parseSymbol(s);
    // Also requires a document: when the main file holds no JSON object there is nothing to check
    // names against.
    checkAgainstClasses_ = !unreadFile_ && !docs_.empty();
    // What the checks after this keep of the files is copied out of them.
    sources_.clear();
    // Goes after sources_, whose body pointers lead into these documents. References keep their
    // own copies of names and places and remain usable in finish().
    docs_.clear();
    visited_.clear();
    src_ = nullptr;
    opt_ = nullptr;
}

// Moves the results out of the parser, so it can be called only once. It reads no files;
// everything it needs was kept by read().
MovieParseResult Parser::finish(const MovieParseOptions& options) {
    opt_ = &options;
    if (checkAgainstClasses_) crossCheck();
    opt_ = nullptr;

    MovieParseResult result;
    result.definedIn = std::move(definedIn_);
    // emplace does not replace an entry, so when a sound and a symbol share a name the symbol's
    // file stays.
    for (auto& [name, file] : soundFiles_) result.definedIn.emplace(name, file);
    result.errors = std::move(errors_);
    // The line about dropped errors is itself an error in the list, so a movie is refused even if
    // the limit let no message through.
    if (dropped_ > 0) result.errors.push_back("... and " + std::to_string(dropped_) + " more errors");
    // Either there is a movie or there are errors. definedIn is filled in both cases.
    if (result.errors.empty()) {
        movie_.symbols.assign(symbols_.begin(), symbols_.end());
        result.movie = std::move(movie_);
    }
    return result;
}

}  // namespace

struct ReadMovie::State {
    Parser parser;
};

ReadMovie::ReadMovie() : state_(std::make_unique<State>()) {}
// Defined here, as are the moves, because unique_ptr needs the complete State to destroy it, and
// the header only declares that type.
ReadMovie::~ReadMovie() = default;
ReadMovie::ReadMovie(ReadMovie&&) noexcept = default;
ReadMovie& ReadMovie::operator=(ReadMovie&&) noexcept = default;

// The source and the options are needed only until this returns; the result refers to neither.
ReadMovie readMovie(const MovieSource& source, const std::string& path, const MovieParseOptions& options) {
    ReadMovie read;
    read.state_->parser.read(source, options, path);
    return read;
}

// Takes the ReadMovie by value, since finishing uses it up. One that has been moved from has no
// state and gives an empty result, with neither a movie nor errors.
MovieParseResult finishMovie(ReadMovie read, const MovieParseOptions& options) {
    if (!read.state_) return {};
    return read.state_->parser.finish(options);
}

// Both phases at once, for a caller whose known classes do not change between reading and
// checking.
MovieParseResult parseMovie(const MovieSource& source, const std::string& path, const MovieParseOptions& options) {
    return finishMovie(readMovie(source, path, options), options);
}

}  // namespace rt
