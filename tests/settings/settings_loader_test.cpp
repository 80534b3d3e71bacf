/*
 * Checks which settings LoadSettings yields for many registry texts. Each row's text gets the Wine
 * header, is parsed by WineRegistry and is read in a fixed order: alias, big points, small points.
 * A missing alias keeps its default and the reading goes on, but a value of the wrong type or size
 * ends it, so what was read before stays and the rest keeps the defaults. Separate tests cover
 * text that is no Wine registry, a missing file, and the choice of the registry path.
 */
#include "settings/settings_loader.h"
#include "settings/wine_registry.h"

#include <gtest/gtest.h>
#include <string_view>

namespace zestawak::settings {
namespace {

struct SettingsCase {
    const char* name;
    // Only a view: cases() has to keep the text alive for as long as the rows are in use.
    std::string_view userReg; // after the header line
    std::string alias;
    double byeBigPoints;
    std::int32_t byeSmallPoints;
};

// Case names only, in test listings.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

// The literal puts two backslashes into the file text, and the parser turns them into one. The
// number after the bracket is the time Wine writes there.
constexpr std::string_view kDatabaseKey = "[Software\\\\Literion\\\\Baza Danych] 1700000000\n";
constexpr std::string_view kOptionsKey = "[Software\\\\Literion\\\\Ustawienia] 1700000000\n";
// The file text holds \x17c, the escape for ż. The y after it is no hex digit and so ends the
// escape.
constexpr std::string_view kBig = "\"LiczbaDu\\x17cychPktZaBYE\"=";
constexpr std::string_view kSmall = "\"LiczbaMa\\x142ychPktZaBYE\"=";

// The two bye values, both valid and both different from their defaults.
std::string validOptions() {
    return std::string(kOptionsKey) + std::string(kBig) + "hex:00,00,00,00,00,00,f8,3f\n" +
           std::string(kSmall) + "dword:00000190\n";
}

// Takes both values as raw text for the right of the equals sign, so a row can supply a wrong type
// or size.
std::string options(std::string_view big, std::string_view small) {
    return std::string(kOptionsKey) + std::string(kBig) + std::string(big) + "\n" +
           std::string(kSmall) + std::string(small) + "\n";
}

std::string database(std::string_view aliasLine) {
    return std::string(kDatabaseKey) + std::string(aliasLine) + "\n";
}

std::vector<SettingsCase> cases() {
    // Static because the rows hold views into these strings after the function returns. The rows
    // refer to them by index, counted from 0, so a text inserted in the middle shifts the indexes
    // of those after it.
    static const std::string s[] = {
        "",
        database("\"Other\"=\"x\"") + validOptions(),
        database("\"Alias\"=dword:00000001") + validOptions(),
        database("\"Alias\"=\"TURNIEJ\"") + options("dword:00000001", "dword:00000190"),
        database("\"Alias\"=\"TURNIEJ\"") + options("hex:00,00,f8,3f", "dword:00000190"),
        database("\"Alias\"=\"TURNIEJ\"") +
            options("hex:00,00,00,00,00,00,f8,3f,00,00", "dword:00000190"),
        database("\"Alias\"=\"TURNIEJ\"") + options("hex:00,00,00,00,00,00,f8,3f", "\"400\""),
        options("hex:00,00,00,00,00,00,f8,3f", "dword:ffffffff"),
        options("hex:00,00,00,00,00,00,f0,3f", "dword:0000012c"),
        database("\"Alias\"=str(2):\"%TEMP%\\\\turniej\""),
        database("\"Alias\"=hex(1):") + validOptions(),
        database("\"Alias\"=hex(1):41,00,42,00,00,00,43,00,00,00"),
        database("\"Alias\"=hex(2):41,00"),
        database("\"Alias\"=str(7):\"A\\0B\\0\"") + validOptions(),
        database("\"Alias\"=\"TURNIEJ\"") +
            options("hex(3):00,00,00,00,00,00,f8,3f", "hex(4):2c,01,00"),
        database("\"Alias\"=\"\\x141\\x00f3d\\x17a\"") + validOptions(),
        "[software\\\\LITERION\\\\baza danych]\n\"ALIAS\"=\"TURNIEJ\"\n"
        "[SOFTWARE\\\\literion\\\\USTAWIENIA]\n"
        "\"liczbadu\\x17bychpktzabye\"=hex:00,00,00,00,00,00,f8,3f\n"
        "\"LICZBAMA\\x141YCHPKTZABYE\"=dword:00000190\n",
        database("\"Alias\"=\"TURN\\q\\xg\"") + validOptions(),
        database("\"Alias\"=\"A\"\n\"Alias\"=\"B\"") + validOptions(),
        database("\"Alias\"=\"TURNIEJ\"") + "[Software\\\\Literion\\\\Ustawienia\n" +
            std::string(kBig) + "hex:00,00,00,00,00,00,f8,3f\n",
        database("\"Alias\"=\"\"") + validOptions(),
    };
    // With s[3] the alias is read, then big points given as a dword end the reading, so small
    // points stay at 300 although 0x190, or 400, is valid. With s[1] the alias is merely missing,
    // so both bye values are still read. An alias that is present but empty, as in s[20], is kept
    // and not replaced by SCRABBLE.
    return {
        {"NoKeysGiveTheDefaults", s[0], "SCRABBLE", 0.5, 300},
        {"KeyWithoutAliasStillReadsTheByeValues", s[1], "SCRABBLE", 1.5, 400},
        {"AliasAsNumberEndsTheReading", s[2], "SCRABBLE", 0.5, 300},
        {"BigPointsAsNumberEndsTheReadingKeepingTheAlias", s[3], "TURNIEJ", 0.5, 300},
        {"BigPointsOfFourBytesEndsTheReading", s[4], "TURNIEJ", 0.5, 300},
        {"BigPointsOfTenBytesEndsTheReading", s[5], "TURNIEJ", 0.5, 300},
        {"SmallPointsAsTextKeepsTheBigPointsReadBefore", s[6], "TURNIEJ", 1.5, 300},
        {"SmallPoints4294967295ReadsAsMinusOne", s[7], "SCRABBLE", 1.5, -1},
        {"EightBytesOfOneMakeAByeWorthOneBigPoint", s[8], "SCRABBLE", 1.0, 300},
        {"ExpandableAliasIsTakenLiterally", s[9], "%TEMP%\\turniej", 0.5, 300},
        {"AliasOfSizeZeroIsEmpty", s[10], "", 1.5, 400},
        {"AliasEndsAtItsFirstZeroCharacter", s[11], "AB", 0.5, 300},
        {"AliasWithoutClosingZeroIsReadWhole", s[12], "A", 0.5, 300},
        {"AliasAsMultiStringEndsTheReading", s[13], "SCRABBLE", 0.5, 300},
        {"SmallPointsOfThreeBytesEndsTheReading", s[14], "TURNIEJ", 1.5, 300},
        {"PolishAliasIsUtf8", s[15], "Łódź", 1.5, 400},
        {"NamesMatchWithoutRegardToCase", s[16], "TURNIEJ", 1.5, 400},
        // Wine drops a line it cannot read when it loads the file, so the manager program sees
        // no value there; so does this reader.
        {"DamagedAliasLineCountsAsMissing", s[17], "SCRABBLE", 1.5, 400},
        {"ValueGivenTwiceTakesTheLater", s[18], "B", 1.5, 400},
        {"DamagedKeyLineHidesItsValues", s[19], "TURNIEJ", 0.5, 300},
        {"EmptyAliasStaysEmpty", s[20], "", 1.5, 400},
    };
}

class LoadSettingsTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(LoadSettingsTest, ReadsWhatTheManagerProgramWrote) {
    const SettingsCase& c = GetParam();
    // Without the header line the text would not count as a Wine registry. The string is a named
    // local so that the span below stays valid during the parse.
    const std::string text = "WINE REGISTRY Version 2\n" + std::string(c.userReg);
    const Settings settings = LoadSettings(WineRegistry::fromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    EXPECT_EQ(settings.databaseAlias, c.alias);
    EXPECT_EQ(settings.byeCredit.bigPoints, c.byeBigPoints);
    EXPECT_EQ(settings.byeCredit.smallPoints, c.byeSmallPoints);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadSettingsTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<SettingsCase>& row) {
                             return row.param.name;
                         });

TEST(LoadSettings, FileThatIsNotAWineRegistryGivesTheDefaults) {
    const std::string text = "REGEDIT4\n[Software\\Literion\\Baza Danych]\n\"Alias\"=\"X\"\n";
    const WineRegistry registry = WineRegistry::fromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // The wrong first line rejects the whole text with a single problem, so the alias X must not
    // come through.
    EXPECT_EQ(registry.problems().size(), 1u);
    const Settings settings = LoadSettings(registry);
    EXPECT_EQ(settings.databaseAlias, "SCRABBLE");
    EXPECT_EQ(settings.byeCredit.bigPoints, 0.5);
    EXPECT_EQ(settings.byeCredit.smallPoints, 300);
}

TEST(LoadSettings, MissingFileGivesTheDefaultsWithoutAProblem) {
    const WineRegistry registry = WineRegistry::fromFile("/nonexistent/zestawak/user.reg");
    // A file that does not exist is a normal state and not damage, so nothing is reported.
    EXPECT_TRUE(registry.problems().empty());
    EXPECT_EQ(LoadSettings(registry).databaseAlias, "SCRABBLE");
}

TEST(WineUserRegistryPath, FollowsWinePrefixElseHome) {
    // Both variables belong to the whole test process, so they are saved here and put back at the
    // end.
    const QByteArray savedPrefix = qgetenv("WINEPREFIX");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("WINEPREFIX", "/srv/wine-turniej");
    EXPECT_EQ(wineUserRegistryPath(), "/srv/wine-turniej/user.reg");
    // WINEPREFIX has to be gone before HOME decides the path.
    qunsetenv("WINEPREFIX");
    qputenv("HOME", "/home/sedzia");
    EXPECT_EQ(wineUserRegistryPath(), "/home/sedzia/.wine/user.reg");
    qputenv("HOME", savedHome);
    // qgetenv gives a null array for an unset variable; in that case WINEPREFIX stays unset and
    // does not become empty.
    if (!savedPrefix.isNull()) {
        qputenv("WINEPREFIX", savedPrefix);
    }
}

} // namespace
} // namespace zestawak::settings
