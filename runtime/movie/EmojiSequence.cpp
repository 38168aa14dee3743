/*
 * Decides whether a UTF-8 string is exactly one emoji picture and, if not, says why in a phrase
 * fit for an error message. pictureFault decodes the text into code points and refuses plain
 * mistakes first (bad UTF-8, spaces, letters, too many characters), so that they get simple
 * reasons. What is left goes to SequenceReader, which walks the code points once with a single
 * index and stops at the first one out of place. In both, an empty optional means the text is
 * accepted.
 */
#include "runtime/movie/EmojiSequence.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace rt {

namespace {

constexpr std::size_t kMaxCodePoints = 10;
constexpr UChar32 kJoiner = 0x200D;
constexpr UChar32 kEmojiStyle = 0xFE0F;
constexpr UChar32 kTextStyle = 0xFE0E;
constexpr UChar32 kKeycap = 0x20E3;
constexpr UChar32 kBlackFlag = 0x1F3F4;
constexpr UChar32 kCancelTag = 0xE007F;

std::string name(UChar32 c) {
    // At least four hex digits, as code points are usually written: 0x2A gives U+002A and 0x1F3F4
    // gives U+1F3F4.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

bool has(UChar32 c, UProperty p) { return u_hasBinaryProperty(c, p) != 0; }
bool isTag(UChar32 c) { return c >= 0xE0020 && c <= 0xE007F; }
// The tags of a subdivision flag's code: lower-case letters and digits.
bool isFlagTag(UChar32 c) { return (c >= 0xE0030 && c <= 0xE0039) || (c >= 0xE0061 && c <= 0xE007A); }
// Unicode gives these characters the Emoji property too, so has(c, UCHAR_EMOJI) alone would accept
// a bare "7" as a picture. They are therefore tested apart wherever an emoji is expected.
bool isKeycapBase(UChar32 c) { return (c >= '0' && c <= '9') || c == '#' || c == '*'; }

// Reads `cps` as one emoji sequence: the reason it is not one, or nothing.
class SequenceReader {
public:
    explicit SequenceReader(const std::vector<UChar32>& cps) : cps_(cps) {}

    // Needs at least one code point, which pictureFault sees to. Flags and keycaps have a fixed
    // length and are settled whole here; everything else is elements with joiners between them.
    std::optional<std::string> read() {
        const UChar32 first = cps_.front();
        if (has(first, UCHAR_REGIONAL_INDICATOR)) {
            if (cps_.size() == 2 && has(cps_[1], UCHAR_REGIONAL_INDICATOR)) return std::nullopt;
            return std::string("regional indicators go in pairs, one pair a flag");
        }
        if (isKeycapBase(first)) {
            if (cps_.size() == 3 && cps_[1] == kEmojiStyle && cps_[2] == kKeycap) return std::nullopt;
            return "a digit, '#' or '*' is a picture only as a keycap (" + name(first) + " U+FE0F U+20E3)";
        }
        if (auto why = element()) return why;
        // i_ is 1 only when element() took the black flag and nothing after it, so a flag followed
        // by U+FE0F cannot start a tag sequence.
        if (at() == kBlackFlag && i_ == 1 && i_ < cps_.size() && isTag(cps_[i_])) return tagSequence();
        while (i_ < cps_.size()) {
            if (cps_[i_] != kJoiner) return stray(cps_[i_]);
            ++i_;
            if (i_ == cps_.size()) return std::string("it ends with a joiner (U+200D), which goes between two emoji");
            if (auto why = element()) return why;
        }
        return std::nullopt;
    }

private:
    // The code point read last; valid only once element() has moved i_ past the first.
    [[nodiscard]] UChar32 at() const { return cps_[i_ - 1]; }

    // An emoji, and the one U+FE0F or skin tone that may follow it.
    std::optional<std::string> element() {
        const UChar32 c = cps_[i_];
        if (c == kJoiner) return std::string("a joiner (U+200D) goes only between two emoji");
        if (!has(c, UCHAR_EMOJI) || has(c, UCHAR_EMOJI_MODIFIER) || has(c, UCHAR_REGIONAL_INDICATOR) ||
            isKeycapBase(c))
            return stray(c);
        ++i_;
        if (i_ < cps_.size() && cps_[i_] == kTextStyle)
            return std::string("U+FE0E asks for the emoji's text form, not its picture");
        if (i_ < cps_.size() && cps_[i_] == kEmojiStyle) {
            ++i_;
        } else if (i_ < cps_.size() && has(cps_[i_], UCHAR_EMOJI_MODIFIER) && has(c, UCHAR_EMOJI_MODIFIER_BASE)) {
            ++i_;
        }
        // Reached after either branch above, so it refuses a second U+FE0F as well as one that
        // follows a skin tone.
        if (i_ < cps_.size() && cps_[i_] == kEmojiStyle)
            return std::string("a variation selector (U+FE0F) follows an emoji once");
        return std::nullopt;
    }

    // 🏴 followed by the tags of a subdivision's code and the cancel tag.
    std::optional<std::string> tagSequence() {
        const std::size_t start = i_;
        while (i_ < cps_.size() && isFlagTag(cps_[i_])) ++i_;
        // At least one tag, then the cancel tag as the very last code point: nothing, not even a
        // joiner, may follow a subdivision flag.
        if (i_ == start || i_ + 1 != cps_.size() || cps_[i_] != kCancelTag)
            return std::string("tags (U+E0020 to U+E007F) belong only in a flag's tag sequence: U+1F3F4, the "
                               "letters of a region, U+E007F");
        return std::nullopt;
    }

    // Why `c` may not stand where it does.
    static std::string stray(UChar32 c) {
        // The order matters: skin tones and regional indicators have the Emoji property as well,
        // so their own reasons must come before the general one for emoji.
        if (c == kEmojiStyle || c == kTextStyle)
            return name(c) + ", a variation selector, goes only right after an emoji";
        if (has(c, UCHAR_EMOJI_MODIFIER)) return name(c) + ", a skin tone, goes only right after an emoji that takes one";
        if (isTag(c))
            return "tags (U+E0020 to U+E007F) belong only in a flag's tag sequence: U+1F3F4, the letters of a region, "
                   "U+E007F";
        if (has(c, UCHAR_REGIONAL_INDICATOR)) return std::string("regional indicators go in pairs, one pair a flag");
        if (c == kKeycap) return std::string("U+20E3, a keycap, goes only after a digit, '#' or '*' and U+FE0F");
        if (has(c, UCHAR_EMOJI)) return name(c) + " does not join the emoji before it (put U+200D between emoji)";
        return name(c) + " is not an emoji";
    }

    // Refers to the caller's vector, which must outlive the reader.
    const std::vector<UChar32>& cps_;
    std::size_t i_ = 0;
};

}  // namespace

std::optional<std::string> pictureFault(std::string_view text) {
    std::vector<UChar32> cps;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // U8_NEXT counts in 32-bit offsets, hence the cap on the length.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(INT32_MAX)));
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT gives a negative code point for an ill-formed sequence.
        if (c < 0) return std::string("it is not valid UTF-8");
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return std::string("it has a control character");
        if (u_isUWhiteSpace(c) || c == 0xA0) return std::string("it has a space: one picture a child");
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return std::string("words belong in a text child");
        if (U_IS_UNICODE_NONCHAR(c)) return name(c) + " is a noncharacter, not an emoji";
        cps.push_back(c);
    }
    if (cps.empty()) return std::string("it has no emoji");
    if (cps.size() > kMaxCodePoints) return "it is longer than " + std::to_string(kMaxCodePoints) + " characters";
    return SequenceReader(cps).read();
}

}  // namespace rt
