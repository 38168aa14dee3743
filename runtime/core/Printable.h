#pragma once

#include <string>
#include <string_view>

namespace rt {

// `text` with its control characters written as escapes, so that a message
// or a trace line shows what a file held and stays one line: a line break is
// "\n", a carriage return "\r", a tab "\t", and every other control character
// (a NUL, an escape, DEL) "\xNN" ("\x00" for a NUL). Everything else,
// UTF-8 included, is kept as it is.
[[nodiscard]] std::string printable(std::string_view text);
// The same, appended to `out`; with `quoted`, a double quote and a backslash
// are escaped too ("\"" and "\\"), for text inside double quotes.
void appendPrintable(std::string& out, std::string_view text, bool quoted = false);

}  // namespace rt
