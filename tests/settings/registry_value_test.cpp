/*
 * Checks how RegistryKey turns a stored type number and raw bytes into a string, a double or an
 * integer, and what it says when it refuses. OneValueKey supplies only the lookup, so the
 * conversions under test are those of the base class. Since each test hands over type and bytes
 * separately, it can pair any type with any size, including pairs that do not belong together. The
 * last test covers the conversion of UTF-16 names and text to UTF-8.
 */
#include "settings/registry.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zestawak::settings {
namespace {

// A key holding a single value named "v". Any other name gives nullopt, which the reads must
// report as a missing value and not as one of the wrong type.
class OneValueKey : public RegistryKey {
public:
    explicit OneValueKey(RegistryValue stored) : stored_(std::move(stored)) {}

protected:
    std::optional<RegistryValue> value(const std::u16string& name) const override {
        if (name != u"v") {
            return std::nullopt;
        }
        return stored_;
    }

private:
    RegistryValue stored_;
};

// The Windows registry's type numbers: REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD and
// REG_MULTI_SZ.
constexpr std::uint32_t kString = 1, kExpand = 2, kBinary = 3, kDword = 4, kMulti = 7;

TEST(RegistryValueRead, StringStopsAtTheFirstZeroAndAcceptsMissingTerminator) {
    // Characters are byte pairs with the low byte first, so the pair 0, 0 after "ab" ends the text
    // and the "c" behind it is dropped.
    EXPECT_EQ(OneValueKey({kString, {'a', 0, 'b', 0, 0, 0, 'c', 0, 0, 0}}).readString(u"v"), u"ab");
    EXPECT_EQ(OneValueKey({kString, {'a', 0, 'b', 0}}).readString(u"v"), u"ab");
    EXPECT_EQ(OneValueKey({kString, {}}).readString(u"v"), u"");
    // An expandable string is returned as stored; %X% is not replaced.
    EXPECT_EQ(OneValueKey({kExpand, {'%', 0, 'X', 0, '%', 0, 0, 0}}).readString(u"v"), u"%X%");
    // An odd last byte is half a character.
    EXPECT_EQ(OneValueKey({kString, {'a', 0, 'b'}}).readString(u"v"), u"a");
    // The bytes 7c 01 make U+017C, which shows that the high byte is used.
    EXPECT_EQ(OneValueKey({kString, {0x7c, 0x01, 0, 0}}).readString(u"v"), u"ż");
}

TEST(RegistryValueRead, EachReadRefusesOtherTypesAndSizes) {
    const std::vector<std::uint8_t> eight(8, 0);
    const std::vector<std::uint8_t> four(4, 0);
    // Four bytes is the right size for a dword, so only the type can cause this refusal. The cases
    // below likewise vary type and size in turn.
    EXPECT_THROW(OneValueKey({kDword, four}).readString(u"v"), RegistryReadError);
    EXPECT_THROW(OneValueKey({kMulti, {'a', 0, 0, 0}}).readString(u"v"), RegistryReadError);
    EXPECT_THROW(OneValueKey({kBinary, four}).readString(u"v"), RegistryReadError);

    EXPECT_THROW(OneValueKey({kDword, four}).readDouble(u"v"), RegistryReadError);
    EXPECT_THROW(OneValueKey({kBinary, four}).readDouble(u"v"), RegistryReadError);
    EXPECT_THROW(OneValueKey({kBinary, std::vector<std::uint8_t>(10)}).readDouble(u"v"),
                 RegistryReadError);
    EXPECT_THROW(OneValueKey({kString, eight}).readDouble(u"v"), RegistryReadError);

    EXPECT_THROW(OneValueKey({kBinary, four}).readInteger(u"v"), RegistryReadError);
    EXPECT_THROW(OneValueKey({kDword, {1, 0, 0}}).readInteger(u"v"), RegistryReadError);
    EXPECT_THROW(OneValueKey({kDword, eight}).readInteger(u"v"), RegistryReadError);
    EXPECT_THROW(OneValueKey({kString, four}).readInteger(u"v"), RegistryReadError);

    // Type and size are both right here; only the name is not there.
    EXPECT_THROW(OneValueKey({kDword, four}).readInteger(u"missing"), RegistryReadError);
}

// What the referee reads of a value the manager's settings hold in another form: which value,
// what it should be, and what to do; a missing value is told apart from a wrong one.
TEST(RegistryValueRead, ARefusalNamesTheValueAndWhatItShouldHold) {
    const std::vector<std::uint8_t> four(4, 0);
    struct Case {
        const char* name;
        std::function<void()> read;
        std::string said;
    };
    // The ending shared by the three refusals of a wrong form. A missing value gets another
    // sentence, as there is nothing to set anew.
    const std::string redo = ", więc nie da się jej odczytać. Proszę ustawić tę opcję na nowo w "
                             "programie turniejowym.";
    const std::vector<Case> cases{
        {"string",
         [&] {
             OneValueKey({kDword, four}).readString(u"v");
         },
         "Wartość „v” w ustawieniach programu turniejowego nie jest tekstem (REG_SZ)" + redo},
        {"double",
         [&] {
             OneValueKey({kBinary, four}).readDouble(u"v");
         },
         "Wartość „v” w ustawieniach programu turniejowego nie jest liczbą zapisaną w 8 bajtach "
         "(REG_BINARY)" +
             redo},
        {"integer",
         [&] {
             OneValueKey({kString, four}).readInteger(u"v");
         },
         "Wartość „v” w ustawieniach programu turniejowego nie jest liczbą 32-bitową (REG_DWORD)" +
             redo},
        {"missing",
         [&] {
             // A name outside ASCII also checks that it reaches the message as UTF-8.
             OneValueKey({kDword, four}).readInteger(u"Łódź");
         },
         "W ustawieniach programu turniejowego nie ma wartości „Łódź”. Proszę ją zapisać, "
         "ustawiając tę opcję w programie turniejowym."},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.name << ": read";
        } catch (const RegistryReadError& error) {
            EXPECT_EQ(error.what(), c.said) << c.name;
        }
    }
}

TEST(RegistryValueRead, NumbersAreLittleEndian) {
    // 0x2c + 0x01 * 256 = 44 + 256 = 300.
    EXPECT_EQ(OneValueKey({kDword, {0x2c, 0x01, 0, 0}}).readInteger(u"v"), 300);
    EXPECT_EQ(OneValueKey({kDword, {0xff, 0xff, 0xff, 0xff}}).readInteger(u"v"), -1);
    // The last byte is the highest, so 0x80 there sets only the sign bit.
    EXPECT_EQ(OneValueKey({kDword, {0, 0, 0, 0x80}}).readInteger(u"v"), INT32_MIN);
    EXPECT_EQ(OneValueKey({kBinary, {0, 0, 0, 0, 0, 0, 0xe0, 0x3f}}).readDouble(u"v"), 0.5);
    EXPECT_EQ(OneValueKey({kBinary, {0, 0, 0, 0, 0, 0, 0xf0, 0x3f}}).readDouble(u"v"), 1.0);
    // Read from the last byte this is 0xbff4000000000000: sign set, exponent 0, fraction 0.25, so
    // -(1 + 0.25).
    EXPECT_EQ(OneValueKey({kBinary, {0, 0, 0, 0, 0, 0, 0xf4, 0xbf}}).readDouble(u"v"), -1.25);
}

TEST(RegistryText, Utf8OfEveryLengthAndLoneSurrogatesReplaced) {
    EXPECT_EQ(toUtf8(u"Alias"), "Alias");
    // The cases go from one byte per character to four: plain letters, ż with two, the dash and
    // the euro sign with three, and the emoji, a surrogate pair in UTF-16, with four.
    EXPECT_EQ(toUtf8(u"LiczbaDużychPktZaBYE"), "LiczbaDużychPktZaBYE");
    EXPECT_EQ(toUtf8(u"–€"), "–€");
    EXPECT_EQ(toUtf8(u"\U0001F600"), "\U0001F600");
    // Only the lone high surrogate is replaced; the "b" after it must not be swallowed as its
    // other half.
    EXPECT_EQ(toUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\uFFFDb");
    // A low surrogate before a high one is no pair, so each is replaced by itself.
    EXPECT_EQ(toUtf8(std::u16string{0xDC00, 0xD800}), "\uFFFD\uFFFD");
}

} // namespace
} // namespace zestawak::settings
