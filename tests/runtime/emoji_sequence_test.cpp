// The picture validator: a picture is one emoji sequence by Unicode's rules.
#include "runtime/movie/EmojiSequence.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

TEST(EmojiSequence, OneWellFormedEmojiSequenceIsAPicture) {
    // The longest case, a couple with two skin tones, has exactly ten code points, the most that
    // is accepted; the refusal test has one of eleven.
    for (const char* picture : {
             "🍅", "☀", "☀️", "🖊️",                   // an emoji, with or without its presentation selector
             "👍🏽", "👩🏽‍🌾", "🐦‍⬛", "❤️‍🔥", "🏳️‍🌈",  // modifiers and joined emoji
             "👨‍👩‍👧‍👦", "👩🏻‍❤️‍💋‍👨🏼",                   // seven and ten code points
             "🇫🇷", "🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F",  // flags
             "1️⃣", "#️⃣",                              // keycaps
         })
        EXPECT_EQ(pictureFault(picture), std::nullopt) << picture;
}

TEST(EmojiSequence, WhatIsNotOneEmojiIsRefusedWithTheReason) {
    struct Case {
        // Held as raw bytes, since two cases are deliberately broken UTF-8: a four-byte emoji cut
        // after three, and an overlong form.
        std::string picture;
        const char* reason;  // the start of it
    };
    // Where a picture could be faulted in several ways, its row also fixes which reason is given:
    // a tomato before a whole flag is reported as a matter of pairs, not as two emoji side by
    // side. The family row joins six people with five joiners, eleven code points, so nothing but
    // its length is wrong.
    const Case cases[] = {
        {"\u200D", "a joiner (U+200D) goes only between two emoji"},
        {"\u200D🍅", "a joiner (U+200D) goes only between two emoji"},
        {"🍅\u200D", "it ends with a joiner"},
        {"🍅\u200D\u200D🍅", "a joiner (U+200D) goes only between two emoji"},
        {"🏽", "U+1F3FD, a skin tone, goes only right after an emoji that takes one"},
        {"🍅🏽", "U+1F3FD, a skin tone, goes only right after an emoji that takes one"},
        {"🇫", "regional indicators go in pairs"},
        {"🇫🇷🇩", "regional indicators go in pairs"},
        {"🍅🇫🇷", "regional indicators go in pairs"},
        {"\uFFFE", "U+FFFE is a noncharacter"},
        {"\uFFFF", "U+FFFF is a noncharacter"},
        {"\U0010FFFF", "U+10FFFF is a noncharacter"},
        {"🍅\uFDD0", "U+FDD0 is a noncharacter"},
        {"☀️\uFE0F", "a variation selector (U+FE0F) follows an emoji once"},
        {"\uFE0F", "U+FE0F, a variation selector, goes only right after an emoji"},
        {"☀\uFE0E", "U+FE0E asks for the emoji's text form"},
        {"\U000E0067", "tags (U+E0020 to U+E007F) belong only in a flag's tag sequence"},
        {"🍅\U000E0067\U000E007F", "tags (U+E0020 to U+E007F) belong only in a flag's tag sequence"},
        {"🏴\U000E0067\U000E0062", "tags (U+E0020 to U+E007F) belong only in a flag's tag sequence"},
        {"🍅🍅", "U+1F345 does not join the emoji before it"},
        {"5", "a digit, '#' or '*' is a picture only as a keycap"},
        {"1\u20E3", "a digit, '#' or '*' is a picture only as a keycap"},
        {"\u20E3", "U+20E3, a keycap, goes only after a digit"},
        {"\u2192", "U+2192 is not an emoji"},
        {"🍅 ", "it has a space"},
        {"tomato", "words belong in a text child"},
        {"🍅\x01", "it has a control character"},
        {"\xF0\x9F\x8D", "it is not valid UTF-8"},
        {"\xC0\xAF", "it is not valid UTF-8"},
        {"👨‍👩‍👧‍👦‍👦‍👦", "it is longer than 10 characters"},
        {"", "it has no emoji"},
    };
    for (const auto& c : cases) {
        const auto why = pictureFault(c.picture);
        // An accepted picture has no reason to read, so the test must stop here before the next
        // line dereferences it.
        ASSERT_TRUE(why) << c.picture;
        // Searching back from position 0 can match only at the very start, so the result is 0 when
        // the answer begins with the expected words and npos otherwise. Whatever follows them is
        // not checked.
        EXPECT_EQ(why->rfind(c.reason, 0), 0u) << c.picture << ": " << *why;
    }
}

}  // namespace
}  // namespace rt
