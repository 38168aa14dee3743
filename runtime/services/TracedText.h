#pragma once

#include "runtime/core/Trace.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Text helpers shared by the traced services, so every line reads the same.

// A number as short as it can be read back to four decimals: 1, 0.5, 0.1667;
// from kTraceNumberFixedLimit on, in the shortest form that reads back as the
// same number, in exponent form where that is shorter (1e300, 1.5e20).
inline constexpr double kTraceNumberFixedLimit = 1e15;
[[nodiscard]] std::string traceNumber(double value);
// Text in double quotes; quotes and backslashes are escaped, and line breaks
// and other control characters are written as escapes, so a line stays one line.
[[nodiscard]] std::string traceQuoted(std::string_view text);
// Words joined by one space each.
[[nodiscard]] std::string traceJoin(const std::vector<std::string>& words);
// One printed trace line, without the line break: "<frame> <kind> <detail>"
// (no trailing space when the detail is empty). Line breaks inside the kind
// or the detail are written as "\n".
[[nodiscard]] std::string formatTraceLine(const Trace::Line& line);

}  // namespace rt
