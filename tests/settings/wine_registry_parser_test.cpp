/*
 * Checks parseWineRegistry, which turns the bytes of a user.reg file into keys, their values as
 * typed raw bytes, and a list of problems with line numbers. A wrong first line fails the whole
 * parse, whereas damage further down costs one value, or the values under a broken key line, and
 * is recorded. The tests go from well-formed text through single escapes and damaged lines to cut
 * and randomly changed files. The helper content expects success, while parse hands back either
 * outcome.
 */
#include "settings/wine_registry_parser.h"

#include <gtest/gtest.h>
#include <random>
#include <string_view>

namespace zestawak::settings {
namespace {

// Callers pass temporary strings and use the result afterwards, so the content has to own its data
// and must not point into text.
std::variant<WineRegistryContent, WineRegistryFailure> parse(std::string_view text) {
    return parseWineRegistry(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Unwraps a successful parse. EXPECT does not stop the test, so a failure yields empty content
// here; std::get on the wrong alternative would throw.
WineRegistryContent content(std::string_view text) {
    auto parsed = parse(text);
    EXPECT_TRUE(std::holds_alternative<WineRegistryContent>(parsed));
    return std::holds_alternative<WineRegistryContent>(parsed)
               ? std::get<WineRegistryContent>(std::move(parsed))
               : WineRegistryContent{};
}

// Builds the bytes in which a registry string is stored: each 16-bit unit with its low byte first,
// so Ł, 0x0141, becomes 0x41, 0x01.
std::vector<std::uint8_t> utf16(std::u16string_view text) {
    std::vector<std::uint8_t> data;
    for (const char16_t unit : text) {
        data.push_back(static_cast<std::uint8_t>(unit & 0xff));
        data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return data;
}

constexpr std::string_view kHeader = "WINE REGISTRY Version 2\n";

TEST(WineRegistryParser, ReadsKeysAndValuesAsWineWritesThem) {
    // The ;; line and the #arch and #time lines carry no values and have to pass without a
    // problem.
    const auto parsed = content("WINE REGISTRY Version 2\n"
                                ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
                                "\n"
                                "#arch=win32\n"
                                "\n"
                                "[Software\\\\Literion\\\\Baza Danych] 1700000000\n"
                                "#time=1d9a0b3c4d5e6f7\n"
                                "\"Alias\"=\"SCRABBLE\"\n"
                                "\n"
                                "[Software\\\\Literion\\\\Ustawienia] 1700000001\n"
                                "#time=1d9a0b3c4d5e6f8\n"
                                "\"LiczbaDu\\x17cychPktZaBYE\"=hex:00,00,00,00,00,00,e0,3f\n"
                                "\"LiczbaMa\\x142ychPktZaBYE\"=dword:0000012c\n"
                                "@=str(2):\"%TEMP%\"\n");
    EXPECT_TRUE(parsed.problems.empty());
    ASSERT_EQ(parsed.keys.size(), 2u);
    // The doubled backslash of the file has become one, and the number after the bracket is not
    // part of the path.
    EXPECT_EQ(parsed.keys[0].path, u"Software\\Literion\\Baza Danych");
    ASSERT_EQ(parsed.keys[0].entries.size(), 1u);
    EXPECT_EQ(parsed.keys[0].entries[0].name, u"Alias");
    EXPECT_EQ(parsed.keys[0].entries[0].value.type, 1u);
    // The length 9 keeps the zero after the eight letters; built from the literal alone, the
    // string would stop before it.
    EXPECT_EQ(parsed.keys[0].entries[0].value.data, utf16(std::u16string(u"SCRABBLE\0", 9)));

    const auto& options = parsed.keys[1].entries;
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].name, u"LiczbaDużychPktZaBYE");
    EXPECT_EQ(options[0].value.type, 3u);
    EXPECT_EQ(options[0].value.data, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0xe0, 0x3f}));
    EXPECT_EQ(options[1].name, u"LiczbaMałychPktZaBYE");
    EXPECT_EQ(options[1].value.type, 4u);
    // The file writes 0000012c with the high digits first, but it is stored low byte first as 2c
    // 01 00 00, which is 300.
    EXPECT_EQ(options[1].value.data, (std::vector<std::uint8_t>{0x2c, 0x01, 0, 0}));
    // The sign @ stands for the default value of a key, whose name is empty.
    EXPECT_EQ(options[2].name, u"");
    EXPECT_EQ(options[2].value.type, 2u);
    EXPECT_EQ(options[2].value.data, utf16(std::u16string(u"%TEMP%\0", 7)));
}

struct StringCase {
    const char* name;
    std::string_view line; // the data after "v"=
    std::uint32_t type;
    std::u16string text; // stored with its closing zero
};

// Case names only, in test listings.
void PrintTo(const StringCase& c, std::ostream* os) {
    *os << c.name;
}

class WineRegistryStringTest : public testing::TestWithParam<StringCase> {};

TEST_P(WineRegistryStringTest, DecodesEscapes) {
    const StringCase& c = GetParam();
    // A key line is valid without a time after the bracket, as [K] is here.
    const auto parsed = content(std::string(kHeader) + "[K]\n\"v\"=" + std::string(c.line) + "\n");
    ASSERT_EQ(parsed.keys.size(), 1u);
    ASSERT_EQ(parsed.keys[0].entries.size(), 1u) << parsed.problems.front().reason;
    EXPECT_EQ(parsed.keys[0].entries[0].value.type, c.type);
    // The parser adds one closing zero to a quoted string. In OctalAndMultiString the escapes
    // already give a, 0, b, 0, and the stored data ends with another zero after them.
    std::u16string stored = c.text;
    stored.push_back(u'\0');
    EXPECT_EQ(parsed.keys[0].entries[0].value.data, utf16(stored));
}

// Raw literals keep the backslashes as the file has them. RawUtf8 needs a normal literal for its
// bytes and is split before the d, which would otherwise be taken as a further digit of the escape
// \xb3.
INSTANTIATE_TEST_SUITE_P(
    Cases, WineRegistryStringTest,
    testing::Values(
        StringCase{"Plain", R"("SCRABBLE")", 1, u"SCRABBLE"}, StringCase{"Empty", R"("")", 1, u""},
        StringCase{"StrPrefix", R"(str:"a")", 1, u"a"},
        StringCase{"Expandable", R"(str(2):"%USERPROFILE%\\x")", 2, u"%USERPROFILE%\\x"},
        StringCase{"Quotes", R"("say \"hi\"")", 1, u"say \"hi\""},
        StringCase{"PolishLetters", R"("\x141\x00f3d\x17a")", 1, u"Łódź"},
        // Wine writes four digits when a hex digit follows, so "\x017cd" is "żd".
        StringCase{"HexAtMostFourDigits", R"("\x017cd")", 1, u"żd"},
        StringCase{"ControlEscapes", R"("a\tb\nc\rd")", 1, u"a\tb\nc\rd"},
        StringCase{"OctalAndMultiString", R"(str(7):"a\0b\0")", 7, std::u16string(u"a\0b\0", 4)},
        StringCase{"OtherCharacterEscaped", R"("\]\[")", 1, u"]["},
        StringCase{"RawUtf8",
                   "\"\xc5\x81\xc3\xb3"
                   "d\xc5\xba\"",
                   1, u"Łódź"},
        StringCase{"TrailingSpaces", "\"a\"   ", 1, u"a"}),
    [](const testing::TestParamInfo<StringCase>& row) { return row.param.name; });

TEST(WineRegistryParser, BinaryGoesOnOverLinesEndingInBackslash) {
    // A backslash at the end of a line joins the next one, whose leading spaces are skipped. This
    // has to work with CR LF line ends too, where the backslash is followed by a CR.
    const auto parsed = content(std::string(kHeader) + "[K]\r\n"
                                                       "\"v\"=hex:01,02,\\\r\n"
                                                       "  03,04,\\\r\n"
                                                       "  05\r\n"
                                                       "\"e\"=hex:\r\n"
                                                       "\"t\"=hex(1):41,00,00,00,42,00\r\n"
                                                       "\"q\"=hex(b):ff,ff,ff,ff,ff,ff,ff,ff\r\n");
    EXPECT_TRUE(parsed.problems.empty());
    ASSERT_EQ(parsed.keys.size(), 1u);
    const auto& entries = parsed.keys[0].entries;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].value.data, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(entries[1].value.data.empty());
    EXPECT_EQ(entries[2].value.type, 1u);
    // The zero in the middle does not cut the data and no closing zero is added: hex data is kept
    // byte for byte even under a string type. Stopping at the first zero is left to readString.
    EXPECT_EQ(entries[2].value.data, (std::vector<std::uint8_t>{0x41, 0, 0, 0, 0x42, 0}));
    // The type in brackets is hexadecimal, so b is 11.
    EXPECT_EQ(entries[3].value.type, 11u);
    EXPECT_EQ(entries[3].value.data.size(), 8u);
}

TEST(WineRegistryParser, NotAWineRegistryIsAFailure) {
    // The last text holds zero bytes, so its length of 4 is given; without it the view would end
    // at the first zero.
    for (const std::string_view text :
         {std::string_view(""), std::string_view("REGEDIT4\n[K]\n"),
          std::string_view("WINE REGISTRY Version 1\n"), std::string_view("\xff\xfe\0\0", 4)}) {
        EXPECT_TRUE(std::holds_alternative<WineRegistryFailure>(parse(text))) << text;
    }
}

struct DamageCase {
    const char* name;
    std::string_view line;
};

// Case names only, in test listings.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class WineRegistryDamageTest : public testing::TestWithParam<DamageCase> {};

// A damaged line loses its own value only; the values around it stay readable.
TEST_P(WineRegistryDamageTest, DropsTheDamagedValueAndKeepsTheRest) {
    const auto parsed = content(std::string(kHeader) + "[K]\n\"before\"=dword:1\n" +
                                std::string(GetParam().line) + "\n\"after\"=dword:2\n");
    ASSERT_EQ(parsed.keys.size(), 1u);
    ASSERT_EQ(parsed.keys[0].entries.size(), 2u);
    EXPECT_EQ(parsed.keys[0].entries[0].name, u"before");
    EXPECT_EQ(parsed.keys[0].entries[1].name, u"after");
    // One damaged line gives one problem, not a chain of them.
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, 4u);
}

// DwordTooLong has nine digits, one more than 32 bits can hold, while dword:1 in the surrounding
// lines shows that fewer than eight are accepted. TextAfterString is the counterpart of
// TrailingSpaces: spaces after the closing quote are allowed, other text is not.
INSTANTIATE_TEST_SUITE_P(Cases, WineRegistryDamageTest,
                         testing::Values(DamageCase{"UnclosedString", R"("v"="SCRAB)"},
                                         DamageCase{"UnclosedName", R"("v=dword:1)"},
                                         DamageCase{"HexEscapeWithoutDigits", R"("v"="a\xq")"},
                                         DamageCase{"BackslashAtEnd", R"("v"="a\)"},
                                         DamageCase{"NoEquals", R"("v" dword:1)"},
                                         DamageCase{"UnknownForm", R"("v"=qword:1)"},
                                         DamageCase{"DwordTooLong", R"("v"=dword:123456789)"},
                                         DamageCase{"DwordNotHex", R"("v"=dword:zz)"},
                                         DamageCase{"BadHexByte", R"("v"=hex:00,0g)"},
                                         DamageCase{"HexWithoutCommas", R"("v"=hex:00 11)"},
                                         DamageCase{"BadTypeNumber", R"("v"=hex(x):00)"},
                                         DamageCase{"TextAfterString", R"("v"="a" junk)"},
                                         DamageCase{"NotUtf8", "\"v\"=\"\xff\xfe\""},
                                         DamageCase{"ControlCharacter", "\"v\"=\"a\x01z\""},
                                         DamageCase{"NeitherKeyNorValue", "garbage"}),
                         [](const testing::TestParamInfo<DamageCase>& row) {
                             return row.param.name;
                         });

TEST(WineRegistryParser, DamagedKeyLineMakesItsValuesUnreadable) {
    // The first key line has no closing bracket. The value under it must not end up in another
    // key, and it adds no second problem to that of the key line.
    const auto parsed = content(std::string(kHeader) + "[Software\\\\Broken\n"
                                                       "\"lost\"=dword:1\n"
                                                       "[Software\\\\Fine]\n"
                                                       "\"kept\"=dword:2\n");
    ASSERT_EQ(parsed.keys.size(), 1u);
    EXPECT_EQ(parsed.keys[0].path, u"Software\\Fine");
    ASSERT_EQ(parsed.keys[0].entries.size(), 1u);
    EXPECT_EQ(parsed.keys[0].entries[0].name, u"kept");
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, 2u);
}

TEST(WineRegistryParser, TruncatedFilesLoseOnlyTheCutValue) {
    // The value b runs over two lines, so some of the cuts fall inside a continuation.
    const std::string whole =
        std::string(kHeader) + "[K]\n\"a\"=dword:1\n\"b\"=hex:01,02,\\\n  03,04\n\"c\"=\"xyz\"\n";
    const auto full = content(whole);
    // The loop below indexes into these three entries, so their number is settled first.
    ASSERT_EQ(full.keys.at(0).entries.size(), 3u);
    // Starts after the complete header, since a cut inside it could fail the whole parse. A cut
    // changes only the end of the text, so the surviving entries keep their positions and can be
    // compared by index.
    for (std::size_t length = kHeader.size(); length < whole.size(); ++length) {
        const auto parsed = parse(std::string_view(whole).substr(0, length));
        ASSERT_TRUE(std::holds_alternative<WineRegistryContent>(parsed)) << length;
        for (const WineRegistryKey& key : std::get<WineRegistryContent>(parsed).keys) {
            // Whatever survives the cut reads as in the whole file, or is cut short itself.
            for (std::size_t i = 0; i < key.entries.size(); ++i) {
                EXPECT_EQ(key.entries[i].name, full.keys[0].entries[i].name);
            }
        }
    }
    // Here the text ends right after the line with the backslash: b announces more data that does
    // not come, so it is dropped with a problem and only a is left.
    const auto cutInContinuation = content(whole.substr(0, whole.find("  03")));
    ASSERT_EQ(cutInContinuation.keys.at(0).entries.size(), 1u);
    EXPECT_EQ(cutInContinuation.problems.size(), 1u);
}

// Mutations of a real-looking file must never crash or hang; the sanitizer build checks the
// memory side of it.
TEST(WineRegistryParser, SurvivesRandomDamage) {
    const std::string original = std::string(kHeader) +
                                 "[Software\\\\Literion\\\\Baza Danych] 1700000000\n"
                                 "#time=1d9a0b3c4d5e6f7\n"
                                 "\"Alias\"=str(2):\"%TEMP%\\\\x\\x17c\"\n"
                                 "[Software\\\\Literion\\\\Ustawienia]\n"
                                 "\"LiczbaDu\\x17cychPktZaBYE\"=hex:00,00,00,00,\\\n"
                                 "  00,00,e0,3f\n"
                                 "\"LiczbaMa\\x142ychPktZaBYE\"=dword:ffffffff\n";
    // The fixed seed gives the same inputs on each run, so a failure can be repeated. Plain %
    // keeps that true across standard libraries, whose distributions may give different numbers.
    std::mt19937 random(20240601);
    for (int round = 0; round < 5000; ++round) {
        std::string damaged = original;
        const int edits = 1 + static_cast<int>(random() % 8);
        // Erasing can empty the text, and the position below is taken modulo its size, so the loop
        // has to stop before dividing by zero.
        for (int e = 0; e < edits && !damaged.empty(); ++e) {
            const std::size_t at = random() % damaged.size();
            switch (random() % 3) {
            case 0:
                damaged[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                // Removes 1 to 16 bytes; erase itself stops at the end of the text when fewer are
                // left.
                damaged.erase(at, 1 + random() % 16);
                break;
            default:
                // The literal has nine characters, and its closing zero is the tenth that % 10 can
                // pick. Quotes, brackets, backslashes and line breaks shift the structure of the
                // text, and \xc5, the first byte of a two-byte letter, can leave broken UTF-8.
                damaged.insert(at, 1, "\\\"[]\n,x0\xc5"[random() % 10]);
                break;
            }
        }
        (void)parse(damaged);
    }
}

} // namespace
} // namespace zestawak::settings
