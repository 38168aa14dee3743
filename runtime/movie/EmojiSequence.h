#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// What keeps `text` (UTF-8) from being one picture of the colour emoji font,
// or nothing. A picture is one emoji sequence by Unicode's rules for emoji
// (UTS #51), with the code points' emoji properties from ICU:
//   - an emoji, optionally followed by one U+FE0F (emoji presentation) or,
//     for an emoji that takes one, by a skin-tone modifier;
//   - such elements joined by U+200D (ZWJ), one joiner between two emoji;
//   - a flag: a pair of regional indicators;
//   - a subdivision flag: U+1F3F4 and tag letters or digits, then U+E007F;
//   - a keycap: a digit, '#' or '*', U+FE0F, U+20E3.
// Anything else is refused with the reason: words, spaces, control
// characters, a lone joiner, modifier, variation selector, tag or regional
// indicator, doubled variation selectors, noncharacters, invalid UTF-8, and
// more than 10 code points.
[[nodiscard]] std::optional<std::string> pictureFault(std::string_view text);

}  // namespace rt
