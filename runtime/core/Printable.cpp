/*
 * Escapes text byte by byte in one pass; printable is appendPrintable on a fresh string, with
 * quotes and backslashes left alone.
 */
#include "runtime/core/Printable.h"

namespace rt {

void appendPrintable(std::string& out, std::string_view text, bool quoted) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the test for
        // below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (quoted && (ch == '"' || ch == '\\')) {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // High four bits first: 0x1b gives "1", then "b".
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += ch;
        }
    }
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendPrintable(out, text);
    return out;
}

}  // namespace rt
