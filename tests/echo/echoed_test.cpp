#include "echo/echoed.h"

#include <gtest/gtest.h>
#include <string>

namespace zestawak::echo {
namespace {

// Takes a string and not a char because "ł" fills two bytes in UTF-8 and cannot be repeated as one
// char.
std::string times(std::size_t count, const std::string& piece) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

TEST(Echoed, ShortValuesWholeLongOnesCutBetweenCharactersWithAnEllipsis) {
    struct Case {
        std::string value, echoedAs;
    };
    const Case cases[] = {
        {"", ""},
        {"SCRABBLE", "SCRABBLE"},
        {times(kEchoedCharacters, "a"), times(kEchoedCharacters, "a")},
        {times(kEchoedCharacters + 1, "a"), times(kEchoedCharacters, "a") + "…"},
        // Two bytes a letter: cut after the 120th letter, not the 120th byte.
        {times(kEchoedCharacters + 5, "ł"), times(kEchoedCharacters, "ł") + "…"},
        {times(10'000'000, "x"), times(kEchoedCharacters, "x") + "…"},
        // Controls can neither reach the terminal nor break a message's line: each one, C1
        // included, is one U+FFFD, and counts as one character.
        {std::string("a\0b", 3), "a\uFFFDb"},
        {"\a\x1b[31m\r\n\t\x7f", "\uFFFD\uFFFD[31m\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xc2\x9b"
         "2J\xc2\xa0",
         "\uFFFD"
         "2J\xc2\xa0"},
        {times(100'000, "\x1b"), times(kEchoedCharacters, "\uFFFD") + "…"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(echoed(c.value), c.echoedAs) << c.value.size() << " bytes";
    }
}

} // namespace
} // namespace zestawak::echo
