/*
 * Turns script text into a flat list of steps and plays that list against the app's input between
 * frames. The parser works line by line, adds included files' steps in place, and fills in jump
 * targets as each block's else or end is met, so the runner needs no notion of nesting beyond its
 * stack of running loops. The runner keeps its place in next_ and frames_ across calls: a waiting
 * step returns NeedsFrame without moving on and is looked at again at the next call. Parsing stops
 * at the first bad line, and a failed run stays failed.
 */
#include "app/InputScript.h"

#include "app/CommandLine.h"
#include "app/InputDriver.h"
#include "runtime/core/Printable.h"
#include "runtime/input/Locate.h"
#include "runtime/services/TracedText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fennimar::app {

namespace {

// Newline is left out because parse has already split the text at it. Counting '\r' as a blank
// lets trim strip the line ends of CRLF files.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The line without a comment: '#' at its start or after a blank.
std::string_view withoutComment(std::string_view line) {
    // A '#' inside a word is kept, so names and labels may contain one: "tap a#b" stays whole,
    // while "tap a #b" becomes "tap a ".
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

// The words are views into the caller's text, so whatever must outlive the parsing is copied into
// the command.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// A finite decimal number ("12", "-3.5").
std::optional<double> parseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole word must be used up, which refuses "12x", and a value too large for a double,
    // such as "1e999", comes back infinite and is refused too.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    // No hexadecimal, infinities or other forms strtod would take.
    for (const char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    return v;
}

// Reads one script file into the flat command list, and the files it
// includes where their lines stand.
class ScriptParser {
public:
    explicit ScriptParser(const ScriptReader& reader) : reader_(reader) {}

    // False, with the message set, at the first bad line.
    bool parse(std::string_view text, const std::filesystem::path& file);

    InputScript script;
    std::string message;  // the first bad line

private:
    // Blocks refer to their steps by index, not by pointer, because the command list may move in
    // memory as it grows.
    struct Block {
        enum class Kind : std::uint8_t { If, Else, Repeat };
        Kind kind;
        std::size_t opener;          // the If or Repeat step
        std::size_t elseJump = 0;    // Else: the Jump step that skips the second branch
        std::vector<std::size_t> breaks;  // Repeat: its Break steps
        int line;
        std::string text;
    };

    // Returns false in every case, so a caller can set the message and leave with one return
    // statement.
    bool fail(std::uint32_t file, int line, std::string_view text, const std::string& why) {
        message = rt::printable(script.files[file] + ":" + std::to_string(line) + ": " + why + ": " + std::string(text));
        return false;
    }
    bool include(std::uint32_t file, int line, std::string_view text, std::string_view name,
                 const std::filesystem::path& from);

    const ScriptReader& reader_;
    // Works as a stack of identities: parse pushes a file on entry and pops it on success. A
    // failure leaves it in place, since the whole parse ends there.
    std::vector<std::filesystem::path> open_;  // the files being read, outermost first
};

// A path's identity for finding include cycles: the real file where it exists.
std::filesystem::path identity(const std::filesystem::path& p) {
    std::error_code ec;
    auto real = std::filesystem::weakly_canonical(p, ec);
    if (ec) return std::filesystem::absolute(p, ec).lexically_normal();
    return real;
}

// The checks run before the file is read, so a cycle is reported without opening the file again.
// Only files still being read count as a cycle; including the same file twice in a row is allowed
// and yields its steps twice.
bool ScriptParser::include(std::uint32_t file, int line, std::string_view text, std::string_view name,
                           const std::filesystem::path& from) {
    const std::filesystem::path target = (from.parent_path() / std::filesystem::path(name)).lexically_normal();
    if (!reader_) return fail(file, line, text, "this script cannot include files");
    const auto id = identity(target);
    for (const auto& open : open_)
        if (open == id) return fail(file, line, text, "an include cycle: " + target.string() + " is already being read");
    // The outermost script counts too, so at most 32 files are open at once.
    if (open_.size() >= static_cast<std::size_t>(kMaxIncludeDepth))
        return fail(file, line, text, "includes nest deeper than " + std::to_string(kMaxIncludeDepth));
    const rt::FileText included = reader_(target);
    if (included.fault)
        return fail(file, line, text,
                    "cannot read the included script " + target.string() + " (" + included.fault->reason + ")");
    return parse(included.text, target);
}

bool ScriptParser::parse(std::string_view text, const std::filesystem::path& path) {
    // The index is taken before the push, so it names this file even after includes have appended
    // others. A file included twice gets two entries.
    const auto file = static_cast<std::uint32_t>(script.files.size());
    script.files.push_back(path.string());
    open_.push_back(identity(path));
    // The block stack belongs to this one file. An included file can therefore neither close a
    // block of its includer nor break out of the includer's repeat.
    std::vector<Block> blocks;
    auto& commands = script.commands;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Going one past the size ends the loop. A text that ends in a newline gives one more,
        // empty line, which is skipped below.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        const std::string_view line = trim(withoutComment(raw));
        if (line.empty()) continue;
        const auto w = words(line);
        ScriptCommand c;
        c.file = file;
        c.line = lineNo;
        c.text = std::string(line);
        auto error = [&](const std::string& why) { return fail(file, lineNo, line, why); };
        const std::string_view cmd = w[0];
        const std::size_t args = w.size() - 1;
        auto needArgs = [&](std::size_t lo, std::size_t hi) { return args >= lo && args <= hi; };
        using Op = ScriptCommand::Op;
        if (cmd == "wait") {
            if (!needArgs(1, 1)) return error("wait needs one number of frames");
            const auto n = parseCount(w[1]);
            if (!n) return error("wait needs a whole number of frames");
            c.op = Op::Wait;
            c.count = *n;
        } else if (cmd == "waitfor") {
            // Names, then at most one number of frames, last.
            std::size_t nameCount = args;
            c.count = kDefaultWaitForFrames;
            // A last word that reads as a count is the limit only if something stands before it.
            // "waitfor a b 50" has three arguments, giving two names and a limit of 50; "waitfor
            // 50" is refused because no name is left.
            if (args >= 2) {
                if (const auto n = parseCount(w[args])) {
                    c.count = *n;
                    --nameCount;
                }
            }
            if (nameCount == 0 || (args == 1 && parseCount(w[1])))
                return error("waitfor needs a name and at most a number of frames");
            for (std::size_t i = 1; i <= nameCount; ++i) {
                // Catches a number among the names: "waitfor a 5 b" fails here at the second word.
                if (parseCount(w[i])) return error("waitfor takes its number of frames last");
                c.names.emplace_back(w[i]);
            }
            c.op = Op::WaitFor;
        } else if (cmd == "tap") {
            if (!needArgs(1, 1)) return error("tap needs one name");
            c.op = Op::Tap;
            c.name = std::string(w[1]);
        } else if (cmd == "press" || cmd == "release" || cmd == "move") {
            if (!needArgs(2, 2)) return error(std::string(cmd) + " needs two numbers, X and Y");
            const auto x = parseNumber(w[1]), y = parseNumber(w[2]);
            if (!x || !y) return error(std::string(cmd) + " needs two numbers, X and Y");
            c.op = cmd == "press" ? Op::Press : (cmd == "release" ? Op::Release : Op::Move);
            c.point = {*x, *y};
        } else if (cmd == "key") {
            if (!needArgs(1, 1) || w[1] != "back") return error("the only key is \"key back\"");
            c.op = Op::KeyBack;
        } else if (cmd == "focus") {
            if (!needArgs(1, 1) || (w[1] != "out" && w[1] != "in")) return error("focus needs \"out\" or \"in\"");
            c.op = w[1] == "out" ? Op::FocusOut : Op::FocusIn;
        } else if (cmd == "answer") {
            if (args == 0) return error("answer needs a button label");
            c.op = Op::Answer;
            // The label is the rest of the line: labels may hold spaces.
            c.name = std::string(trim(line.substr(cmd.size())));
        } else if (cmd == "gate") {
            if (!needArgs(1, 1) || (w[1] != "right" && w[1] != "wrong"))
                return error("gate needs \"right\" or \"wrong\"");
            c.op = Op::Gate;
            c.count = w[1] == "right" ? 1 : 0;
        } else if (cmd == "include") {
            if (args == 0) return error("include needs a file name");
            // The included file's steps are appended to the same list by the nested parse. The
            // include line adds no step of its own, hence the continue.
            if (!include(file, lineNo, line, trim(line.substr(cmd.size())), path)) return false;
            continue;
        } else if (cmd == "if") {
            if (!needArgs(1, 1)) return error("if needs one name");
            c.op = Op::If;
            c.name = std::string(w[1]);
            // commands.size() is the index this step gets from the push_back at the end of the
            // loop, so no other step may be added in between.
            blocks.push_back({Block::Kind::If, commands.size(), 0, {}, lineNo, c.text});
        } else if (cmd == "else") {
            if (args != 0) return error("else takes nothing after it");
            if (blocks.empty() || blocks.back().kind == Block::Kind::Repeat) return error("else without an if");
            if (blocks.back().kind == Block::Kind::Else) return error("a second else for one if");
            c.op = Op::Jump;
            blocks.back().kind = Block::Kind::Else;
            blocks.back().elseJump = commands.size();
            // A false If must land behind the Jump that ends the first branch. With the If at 4,
            // its branch at 5 and 6 and this Jump at 7, the If goes to 8. The Jump's own target is
            // known only at the end line.
            commands[blocks.back().opener].jump = commands.size() + 1;
        } else if (cmd == "repeat") {
            if (!needArgs(1, 1)) return error("repeat needs one number of turns");
            const auto n = parseCount(w[1]);
            if (!n) return error("repeat needs a whole number of turns");
            c.op = Op::Repeat;
            c.count = *n;
            blocks.push_back({Block::Kind::Repeat, commands.size(), 0, {}, lineNo, c.text});
        } else if (cmd == "break") {
            if (args != 0) return error("break takes nothing after it");
            // Searches from the innermost block outwards, passing over ifs, so a break inside an
            // if leaves the repeat around it. Its target is not known yet; the step's index is
            // noted for the end line to fill in.
            auto loop = std::find_if(blocks.rbegin(), blocks.rend(),
                                     [](const Block& b) { return b.kind == Block::Kind::Repeat; });
            if (loop == blocks.rend()) return error("break outside a repeat");
            c.op = Op::Break;
            loop->breaks.push_back(commands.size());
        } else if (cmd == "end") {
            if (args != 0) return error("end takes nothing after it");
            if (blocks.empty()) return error("end without an if or a repeat");
            const Block b = std::move(blocks.back());
            blocks.pop_back();
            switch (b.kind) {
            case Block::Kind::If:
                // The end of an if adds no step: the jump goes to whatever is added next. If
                // nothing follows, the target equals the list's size, which the runner takes as
                // the end of the script.
                commands[b.opener].jump = commands.size();
                break;
            case Block::Kind::Else:
                commands[b.elseJump].jump = commands.size();
                break;
            case Block::Kind::Repeat: {
                c.op = Op::EndRepeat;
                // With the Repeat at 2 and its body at 3 and 4, this EndRepeat sits at 5. It jumps
                // back to 3, not 2, because running the Repeat again would enter a new loop. The
                // Repeat and its breaks go to 6.
                c.jump = b.opener + 1;
                const std::size_t after = commands.size() + 1;
                commands[b.opener].jump = after;
                for (const std::size_t i : b.breaks) commands[i].jump = after;
                commands.push_back(std::move(c));
                break;
            }
            }
            continue;
        } else {
            return error("unknown command \"" + std::string(cmd) + "\"");
        }
        commands.push_back(std::move(c));
    }
    // Of several open blocks the innermost is reported, at the line that opened it. A block
    // already past its else is still reported as an if, with the if's line.
    if (!blocks.empty()) {
        const Block& b = blocks.back();
        return fail(file, b.line, b.text, std::string(b.kind == Block::Kind::Repeat ? "repeat" : "if") +
                                              " has no end in its file");
    }
    open_.pop_back();
    return true;
}

rt::FileText readScriptFile(const std::filesystem::path& file) { return rt::readRegularFile(file, {.pipes = true}); }

}  // namespace

// Exactly one outcome is filled in: the script on success, else the error. The steps read before a
// bad line are not handed out.
ParsedScript parseInputScript(std::string_view text, std::string file, const ScriptReader& reader) {
    ParsedScript out;
    ScriptParser parser(reader);
    if (parser.parse(text, std::filesystem::path(file)))
        out.script = std::move(parser.script);
    else
        out.error = std::move(parser.message);
    return out;
}

// The same reading function serves the script and its includes, so both accept the same kinds of
// file.
ParsedScript readInputScript(const std::filesystem::path& file) {
    const rt::FileText text = readScriptFile(file);
    if (text.fault) return {std::nullopt, rt::printable("cannot read the script " + file.string() + ": " + text.fault->reason)};
    return parseInputScript(text.text, file.string(), readScriptFile);
}

ScriptRunner::Step ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    const std::string& file = c.file < script_.files.size() ? script_.files[c.file] : std::string();
    error_ = rt::printable(file + ":" + std::to_string(c.line) + ": " + why + ": " + c.text);
    return Step::Failed;
}

ScriptRunner::Step ScriptRunner::beforeFrame() {
    // A failure is final: later calls report it again and run no further step.
    if (!error_.empty()) return Step::Failed;
    rt::Runtime& runtime = input_.runtime();
    // Counted afresh in each call, so the limit applies to the steps between two frames and not to
    // the whole script.
    std::uint64_t steps = 0;
    while (next_ < script_.commands.size()) {
        // Once the app is ending, the rest of the script waits for the loop to end it.
        if (runtime.services().lifecycle->quitRequested() || input_.closeWasRequested()) return Step::NeedsFrame;
        const ScriptCommand& c = script_.commands[next_];
        // The blame goes to the Repeat of the innermost running loop, since the step at which the
        // count happens to run out says little about the cause.
        if (++steps > kMaxStepsBetweenFrames)
            return fail(loops_.empty() ? c : script_.commands[loops_.back().opener], "the script ran " + std::to_string(kMaxStepsBetweenFrames) +
                               " steps without a frame passing (a repeat with no wait in it?)");
        std::size_t to = next_ + 1;
        using Op = ScriptCommand::Op;
        switch (c.op) {
        case Op::Wait:
            // "wait 2" returns NeedsFrame at two calls, with frames_ going from 0 to 1 to 2, and
            // lets the script go on at the third. "wait 0" lets no frame pass.
            if (frames_ < c.count) {
                ++frames_;
                return Step::NeedsFrame;
            }
            break;
        case Op::WaitFor: {
            // One visible name out of the list is enough. The stage is looked at before the limit
            // is checked, so a limit of 0 still gets one look, and a limit of 3 gets four.
            const bool seen = std::any_of(c.names.begin(), c.names.end(), [&](const std::string& name) {
                return !rt::findVisibleByName(runtime.stage(), name).empty();
            });
            if (!seen) {
                if (frames_ >= c.count) {
                    std::string which;
                    for (const auto& name : c.names) which += (which.empty() ? "\"" : " or \"") + name + "\"";
                    return fail(c, "no visible " + which + " appeared within " + std::to_string(c.count) + " frames");
                }
                ++frames_;
                return Step::NeedsFrame;
            }
            break;
        }
        case Op::Tap: {
            const auto target = rt::findTapTarget(runtime, c.name);
            if (!target) return fail(c, "no visible \"" + c.name + "\" that a press reaches");
            // Press and release follow each other with no frame in between, at the point found
            // before the press, even if the press moves the target.
            input_.pointerPressed(target->point);
            input_.pointerReleased(target->point);
            break;
        }
        case Op::Press:
            input_.pointerPressed(c.point);
            break;
        case Op::Release:
            input_.pointerReleased(c.point);
            break;
        case Op::Move:
            input_.pointerMoved(c.point);
            break;
        case Op::KeyBack:
            input_.backKey();
            break;
        case Op::FocusOut:
            input_.focusChanged(false);
            break;
        case Op::FocusIn:
            input_.focusChanged(true);
            break;
        case Op::Answer: {
            std::string why;
            // There is no waiting here: a dialog that is not open yet fails the script at once.
            if (!input_.answer(c.name, &why)) return fail(c, why);
            break;
        }
        case Op::Gate: {
            std::string why;
            if (!input_.answerGate(c.count == 1, &why)) return fail(c, why);
            break;
        }
        case Op::If:
            // Judged once, by what is visible at this moment; a script that expects something to
            // appear later has to wait for it first.
            if (rt::findVisibleByName(runtime.stage(), c.name).empty()) to = c.jump;
            break;
        case Op::Jump:
            to = c.jump;
            break;
        case Op::Repeat:
            // A repeat of 0 turns enters no loop, so its jump past the EndRepeat leaves loops_
            // matching the loops really being run.
            if (c.count == 0)
                to = c.jump;
            else
                loops_.push_back({c.count, next_});
            break;
        case Op::EndRepeat:
            // The count falls at the end of each turn. With 3 turns it goes to 2 and 1, jumping
            // back both times, then to 0, where the loop is dropped and the script goes on behind
            // it.
            if (!loops_.empty() && --loops_.back().turnsLeft > 0)
                to = c.jump;
            else if (!loops_.empty())
                loops_.pop_back();
            break;
        case Op::Break:
            // The jump passes over the EndRepeat that would otherwise drop the loop, so it is
            // dropped here. Left on the stack, it would be taken for the innermost loop by the
            // next EndRepeat.
            if (!loops_.empty()) loops_.pop_back();
            to = c.jump;
            break;
        }
        // Reached only when the step is finished; the waiting and failing cases have returned
        // above. Clearing frames_ makes the next wait start from zero, also when a loop comes back
        // to the same wait.
        next_ = to;
        frames_ = 0;
    }
    return Step::Done;
}

}  // namespace fennimar::app
