/*
 * Checks that Polish text survives the way between Windows-1250 bytes and UTF-8. The conversion
 * functions are first compared byte by byte with the system's iconv, then a tournament name is
 * stored and read back through real connections. Those connections vary the backend, the character
 * set of the database and that of the client, and the name must come out the same in each
 * combination.
 */
#include "backend.h"
#include "database/windows1250.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <string>

namespace zestawak::test {
namespace {

// Holds the Polish letters in both cases plus an en dash, which Windows-1250 has but ISO 8859-2
// lacks, so mixing up the two code pages would show.
const std::string kPolishName = "Mistrzostwa Łodzi: Żółć, gęś, jaźń – ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż";

// The system's iconv as an independent reference for the code page.
std::string iconvToUtf8(const std::string& bytes) {
    // The target encoding comes first in iconv_open, the source second.
    iconv_t converter = iconv_open("UTF-8", "CP1250");
    std::string in = bytes;
    // Four bytes per input byte is enough, as no UTF-8 character is longer. iconv lowers outLeft
    // as it writes, and the unused tail is cut off at the end.
    std::string out(in.size() * 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) {
        // A marker longer than any single decoded character, so it cannot be mistaken for a real
        // result.
        return "<undefined>";
    }
    out.resize(out.size() - outLeft);
    return out;
}

TEST(Windows1250, EveryDefinedByteDecodesAsTheSystemsIconvDoes) {
    // Starts at 1, leaving out the zero byte. Defined bytes must convert both ways; undefined
    // ones, such as 0x81, must decode to U+FFFD and are not tried in the other direction.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string single(1, static_cast<char>(byte));
        const std::string expected = iconvToUtf8(single);
        if (expected == "<undefined>") {
            EXPECT_EQ(database::windows1250ToUtf8(single), "\xEF\xBF\xBD") << "byte " << byte;
        } else {
            EXPECT_EQ(database::windows1250ToUtf8(single), expected) << "byte " << byte;
            EXPECT_EQ(database::utf8ToWindows1250(expected), single) << "byte " << byte;
        }
    }
}

TEST(Windows1250, TextOutsideTheCodePageHasNoEncoding) {
    EXPECT_EQ(database::utf8ToWindows1250("日本"), std::nullopt);
    // 0xC5 opens a two-byte UTF-8 sequence, as in Ł (C5 81), and here the second byte is missing.
    // Malformed input gives no value, just like characters the code page lacks.
    EXPECT_EQ(database::utf8ToWindows1250("\xC5"), std::nullopt);
}

struct CharsetCase {
    Backend backend;
    DatabaseCharset database;
    const char* connectionCharset;
};

void PrintTo(const CharsetCase& c, std::ostream* os) {
    *os << c.connectionCharset;
}

// Test names must be unique and limited to letters, digits and underscores, so all three fields
// are joined, giving endings such as _NoneDatabase_UTF8.
std::string charsetCaseName(const ::testing::TestParamInfo<CharsetCase>& info) {
    return backendName(info.param.backend) +
           (info.param.database == DatabaseCharset::None ? "_NoneDatabase_" : "_Win1250Database_") +
           info.param.connectionCharset;
}

class PolishTextTest : public ::testing::TestWithParam<CharsetCase> {
protected:
    BackendDatabase bench{GetParam().backend, GetParam().database};
};

TEST_P(PolishTextTest, TournamentNameReadsWithItsPolishLetters) {
    bench.database.add(TournamentRow{1, kPolishName, "2024-05-01"});
    // Built from target and login directly, because the client character set is what the case
    // varies.
    database::Connection connection(bench.database.target(GetParam().connectionCharset),
                                    bench.database.login());
    connection.open();
    database::Transaction transaction = connection.startTransaction();
    database::ResultSet row = transaction.open("SELECT SOPIS FROM TOURNAMENT");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.field("SOPIS").asText(), kPolishName);
    // Converted to std::string so that the contents are compared and not two pointers. Over a
    // WIN1250 connection the raw bytes must be the Windows-1250 form of the name, before any
    // decoding.
    if (std::string(GetParam().connectionCharset) == "WIN1250") {
        EXPECT_EQ(row.field("SOPIS").rawBytes(), database::utf8ToWindows1250(kPolishName));
    }
}

// A NONE database declares no character set, so the server has nothing to translate from, and the
// text must still read correctly even when the client asks for UTF8.
INSTANTIATE_TEST_SUITE_P(
    Charsets, PolishTextTest,
    ::testing::Values(CharsetCase{Backend::Embedded, DatabaseCharset::Win1250, "WIN1250"},
                      CharsetCase{Backend::Embedded, DatabaseCharset::Win1250, "UTF8"},
                      CharsetCase{Backend::Embedded, DatabaseCharset::None, "WIN1250"},
                      CharsetCase{Backend::Embedded, DatabaseCharset::None, "NONE"},
                      CharsetCase{Backend::Embedded, DatabaseCharset::None, "UTF8"},
                      CharsetCase{Backend::Server, DatabaseCharset::Win1250, "WIN1250"},
                      CharsetCase{Backend::Server, DatabaseCharset::None, "WIN1250"}),
    charsetCaseName);

} // namespace
} // namespace zestawak::test
