#include "app/InputScript.h"

#include "app/CommandLine.h"
#include "app/InputDriver.h"
#include "runtime/input/Locate.h"
#include "runtime/services/TracedText.h"

#include <cmath>
#include <cstdlib>

namespace fennimar::app {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The line without a comment: '#' at its start or after a blank.
std::string_view withoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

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
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    // No hexadecimal, infinities or other forms strtod would take.
    for (const char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    return v;
}

}  // namespace

ParsedScript parseInputScript(std::string_view text, std::string file) {
    ParsedScript out;
    InputScript script;
    script.file = std::move(file);
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        const std::string_view line = trim(withoutComment(raw));
        if (line.empty()) continue;
        const auto w = words(line);
        ScriptCommand c;
        c.line = lineNo;
        c.text = std::string(line);
        auto error = [&](const std::string& why) {
            out.error = script.file + ":" + std::to_string(lineNo) + ": " + why + ": " + c.text;
            return out;
        };
        const std::string_view cmd = w[0];
        const std::size_t args = w.size() - 1;
        auto needArgs = [&](std::size_t lo, std::size_t hi) { return args >= lo && args <= hi; };
        if (cmd == "wait") {
            if (!needArgs(1, 1)) return error("wait needs one number of frames");
            const auto n = parseCount(w[1]);
            if (!n) return error("wait needs a whole number of frames");
            c.op = ScriptCommand::Op::Wait;
            c.count = *n;
        } else if (cmd == "waitfor") {
            if (!needArgs(1, 2)) return error("waitfor needs a name and at most a number of frames");
            c.op = ScriptCommand::Op::WaitFor;
            c.name = std::string(w[1]);
            c.count = kDefaultWaitForFrames;
            if (args == 2) {
                const auto n = parseCount(w[2]);
                if (!n) return error("waitfor needs a whole number of frames");
                c.count = *n;
            }
        } else if (cmd == "tap") {
            if (!needArgs(1, 1)) return error("tap needs one name");
            c.op = ScriptCommand::Op::Tap;
            c.name = std::string(w[1]);
        } else if (cmd == "press" || cmd == "release" || cmd == "move") {
            if (!needArgs(2, 2)) return error(std::string(cmd) + " needs two numbers, X and Y");
            const auto x = parseNumber(w[1]), y = parseNumber(w[2]);
            if (!x || !y) return error(std::string(cmd) + " needs two numbers, X and Y");
            c.op = cmd == "press" ? ScriptCommand::Op::Press
                                  : (cmd == "release" ? ScriptCommand::Op::Release : ScriptCommand::Op::Move);
            c.point = {*x, *y};
        } else if (cmd == "key") {
            if (!needArgs(1, 1) || w[1] != "back") return error("the only key is \"key back\"");
            c.op = ScriptCommand::Op::KeyBack;
        } else if (cmd == "focus") {
            if (!needArgs(1, 1) || (w[1] != "out" && w[1] != "in")) return error("focus needs \"out\" or \"in\"");
            c.op = w[1] == "out" ? ScriptCommand::Op::FocusOut : ScriptCommand::Op::FocusIn;
        } else if (cmd == "answer") {
            if (args == 0) return error("answer needs a button label");
            c.op = ScriptCommand::Op::Answer;
            // The label is the rest of the line: labels may hold spaces.
            c.name = std::string(trim(line.substr(cmd.size())));
        } else {
            return error("unknown command \"" + std::string(cmd) + "\"");
        }
        script.commands.push_back(std::move(c));
    }
    out.script = std::move(script);
    return out;
}

ScriptRunner::Step ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    error_ = script_.file + ":" + std::to_string(c.line) + ": " + why + ": " + c.text;
    return Step::Failed;
}

ScriptRunner::Step ScriptRunner::beforeFrame() {
    if (!error_.empty()) return Step::Failed;
    rt::Runtime& runtime = input_.runtime();
    while (next_ < script_.commands.size()) {
        // Once the app is ending, the rest of the script waits for the loop to end it.
        if (runtime.services().lifecycle->quitRequested() || input_.closeWasRequested()) return Step::NeedsFrame;
        const ScriptCommand& c = script_.commands[next_];
        using Op = ScriptCommand::Op;
        switch (c.op) {
        case Op::Wait:
            if (frames_ < c.count) {
                ++frames_;
                return Step::NeedsFrame;
            }
            break;
        case Op::WaitFor:
            if (rt::findVisibleByName(runtime.stage(), c.name).empty()) {
                if (frames_ >= c.count)
                    return fail(c, "no visible \"" + c.name + "\" appeared within " + std::to_string(c.count) +
                                       " frames");
                ++frames_;
                return Step::NeedsFrame;
            }
            break;
        case Op::Tap: {
            const auto target = rt::findTapTarget(runtime, c.name);
            if (!target) return fail(c, "no visible \"" + c.name + "\" that a press reaches");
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
            if (!input_.answer(c.name, &why)) return fail(c, why);
            break;
        }
        }
        ++next_;
        frames_ = 0;
    }
    return Step::Done;
}

}  // namespace fennimar::app
