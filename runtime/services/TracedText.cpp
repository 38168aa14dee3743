/*
 * Turns numbers, texts and whole trace entries into a stable form that fits on one line. The
 * traced services build the detail with traceNumber(), traceQuoted() and traceJoin();
 * formatTraceLine() later prints the entry and escapes whatever control characters are left.
 */
#include "runtime/services/TracedText.h"

#include <cmath>
#include <cstdio>

namespace rt {

std::string traceNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the loop above from eating zeros of the whole part: 100 goes from "100.0000"
    // to "100." to "100".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative value such as -0.00001 rounds to "-0.0000" and would otherwise differ from a
    // true zero.
    if (s == "-0") s = "0";
    return s;
}

namespace {
void appendEscaped(std::string& out, std::string_view text, bool quoteSensitive) {
    for (const char ch : text) {
        // Compared as unsigned, so the bytes of UTF-8 characters, 0x80 and up, do not count as
        // control characters and pass unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (quoteSensitive && (ch == '"' || ch == '\\')) {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += ch;
        }
    }
}
}  // namespace

std::string traceQuoted(std::string_view text) {
    std::string out = "\"";
    appendEscaped(out, text, true);
    out += '"';
    return out;
}

std::string traceJoin(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

std::string formatTraceLine(const Trace::Line& line) {
    std::string out = std::to_string(line.frame);
    out += ' ';
    // Quotes and backslashes stay as they are here, since traceQuoted() has already escaped those
    // in the detail; doing it again would double them.
    appendEscaped(out, line.kind, false);
    if (!line.detail.empty()) {
        out += ' ';
        appendEscaped(out, line.detail, false);
    }
    return out;
}

}  // namespace rt
