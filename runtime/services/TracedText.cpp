/*
 * Turns numbers, texts and whole trace lines into the printed form of the trace, without
 * locale-free parsing or state: each function builds its result from its arguments alone.
 */
#include "runtime/services/TracedText.h"

#include "runtime/core/Printable.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rt {

std::string traceNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buf[64];
    if (std::fabs(value) >= kTraceNumberFixedLimit) {
        // Past what four decimals can show, the shortest form that reads back
        // as the same number: 1e300 rather than its 301 digits.
        const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
        std::string s(buf, end);
        // The library writes 1e+300; dropping the plus sign gives 1e300. A negative exponent
        // cannot occur here, as the value is large.
        if (auto e = s.find("e+"); e != std::string::npos) s.erase(e + 1, 1);
        return s;
    }
    // Fixed to four decimals, then trimmed: 0.5 goes from 0.5000 to 0.5, and 1 from 1.0000 through
    // "1." to 1.
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.00001 rounds to -0.0000 and is trimmed to -0.
    if (s == "-0") s = "0";
    return s;
}

std::string traceQuoted(std::string_view text) {
    std::string out = "\"";
    appendPrintable(out, text, true);
    out += '"';
    return out;
}

std::string traceJoin(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) {
        // Tests the text so far, so empty words at the front add no space.
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

std::string formatTraceLine(const Trace::Line& line) {
    std::string out = std::to_string(line.frame);
    out += ' ';
    appendPrintable(out, line.kind);
    if (!line.detail.empty()) {
        out += ' ';
        appendPrintable(out, line.detail);
    }
    return out;
}

}  // namespace rt
