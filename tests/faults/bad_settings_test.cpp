// Damaged settings: every wrong type and size of the three registry values, a damaged
// user.reg, an alias file that cannot be used. The reading rules hold (a value that cannot be
// read ends the reading, keeping what came before), and connection errors say what is wrong.
#include "database/database_error.h"
#include "fault_steps.h"
#include "settings/database_alias.h"
#include "settings/database_login.h"
#include "settings/settings_loader.h"
#include "settings/wine_registry.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace zestawak::test {
namespace {

// The tests in this group build registry text from these pieces, parse it with load() and compare
// all three settings at once, so a fault in one value that spills into another is seen. The
// alias-file tests further down use none of this: they write an ini file, resolve it and look at
// the options or at the connection error. The header's length also matters, because the garbage
// test strips it off to put junk between header and keys.
constexpr std::string_view kHeader = "WINE REGISTRY Version 2\n";
// Backslashes are escaped twice, once for C++ and once for the registry file: four here are two in
// the text, which the registry format reads as one path separator.
constexpr std::string_view kDatabaseKey = "[Software\\\\Literion\\\\Baza Danych] 1700000000\n";
constexpr std::string_view kOptionsKey = "[Software\\\\Literion\\\\Ustawienia] 1700000000\n";
constexpr std::string_view kAliasName = "\"Alias\"=";
// The text holds the escape \x17c, which is U+017C; it ends there because the following y is no
// hex digit. The next name does the same with \x142, U+0142.
constexpr std::string_view kBigName = "\"LiczbaDu\\x17cychPktZaBYE\"=";
constexpr std::string_view kSmallName = "\"LiczbaMa\\x142ychPktZaBYE\"=";
// Valid values, none of them the default.
constexpr std::string_view kAliasData = "\"TURNIEJ\"";
// A little-endian double: 2.5 is 0x4004000000000000, so the bytes 04 and 40 come last.
constexpr std::string_view kBigData = "hex:00,00,00,00,00,00,04,40"; // 2.5
constexpr std::string_view kSmallData = "dword:00000190";            // 400

// The length is passed along with the pointer, so zero bytes inside garbage do not shorten the
// input. The span only borrows the bytes; a temporary string given by a caller lives until the
// whole call expression ends, which covers both parsing and loading.
settings::Settings load(std::string_view text) {
    return settings::LoadSettings(settings::WineRegistry::fromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

// The arguments are raw data as they stand after the equals sign, quotes or hex prefix included,
// so a test can damage them freely. The order alias, big, small is relied on by the test that cuts
// the text.
std::string userReg(std::string_view alias, std::string_view big, std::string_view small) {
    std::string text(kHeader);
    text += std::string(kDatabaseKey) + std::string(kAliasName) + std::string(alias) + "\n";
    text += std::string(kOptionsKey) + std::string(kBigName) + std::string(big) + "\n";
    text += std::string(kSmallName) + std::string(small) + "\n";
    return text;
}

// Exact comparison of the doubles is fine because both values used, 0.5 and 2.5, have an exact
// binary form.
void expectSettings(const settings::Settings& settings, const std::string& alias, double big,
                    std::int32_t small) {
    EXPECT_EQ(settings.databaseAlias, alias);
    EXPECT_EQ(settings.byeCredit.bigPoints, big);
    EXPECT_EQ(settings.byeCredit.smallPoints, small);
}

// --- Every registry type and size for each of the three values ------------------------------

enum class Value { Alias, Big, Small };
// Only 1 and 2 are accepted for the alias, 3 for the big points and 4 for the small points. 0x42
// is no standard registry type, so the rules are tried on an unknown one too.
constexpr std::uint32_t kTypes[] = {0, 1, 2, 3, 4, 5, 7, 8, 11, 0x42};
// The sizes that fit, 4 and 8, come with their neighbours 3, 5, 7 and 9, so a check that is off by
// one byte shows. Odd sizes also leave half a UTF-16 unit at the end of a string.
constexpr std::size_t kSizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 16};

// size bytes of the given type in Wine's hex(type): form; 8 bytes are 2.5 as a double, 4
// bytes 400, and otherwise 'K' and 0 alternate, which is "KK..." as a string.
std::string hexValue(std::uint32_t type, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    const double big = 2.5;
    const std::uint32_t small = 400;
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = i % 2 == 0 ? 'K' : 0;
    }
    // Types 1 and 2 keep the K pattern at 8 bytes, since the alias is expected to be size / 2
    // letters. Every other type gets a valid double, so a refusal can only come from the type. The
    // copy takes the host's byte order, which must be little-endian to match the registry's.
    if (size == 8 && type != 1 && type != 2) {
        std::memcpy(bytes.data(), &big, 8);
    }
    // For type 4 this gives hex(4):90,01,00,00, the same 400 as dword:00000190.
    if (size == 4 && type != 1 && type != 2) {
        std::memcpy(bytes.data(), &small, 4);
    }
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", type);
    std::string text = prefix;
    for (std::size_t i = 0; i < size; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", bytes[i]);
        // The comma goes before each byte but the first, so size 0 gives a bare prefix such as
        // hex(1): with no data after it.
        text += (i ? "," : "") + std::string(byte);
    }
    return text;
}

// One value at a time is replaced while the other two stay valid, so any default that turns up
// elsewhere comes from the reading having stopped. The values are read in the order alias, big,
// small.
TEST(RegistryValues, EveryTypeAndSizeFollowsTheReadingRules) {
    int tried = 0;
    for (const Value value : {Value::Alias, Value::Big, Value::Small}) {
        for (const std::uint32_t type : kTypes) {
            for (const std::size_t size : kSizes) {
                SCOPED_TRACE(testing::Message() << "value " << static_cast<int>(value) << ", type "
                                                << type << ", " << size << " bytes");
                const std::string data = hexValue(type, size);
                const settings::Settings settings =
                    load(userReg(value == Value::Alias ? data : std::string(kAliasData),
                                 value == Value::Big ? data : std::string(kBigData),
                                 value == Value::Small ? data : std::string(kSmallData)));
                ++tried;
                switch (value) {
                case Value::Alias:
                    if (type == 1 || type == 2) { // REG_SZ and REG_EXPAND_SZ, whatever their size
                        // An odd last byte is dropped: 5 bytes give "KK". Sizes 0 and 1 give an
                        // empty alias, which counts as read and does not fall back to the default.
                        expectSettings(settings, std::string(size / 2, 'K'), 2.5, 400);
                    } else {
                        // The bye values are valid in the text but keep their defaults, because an
                        // alias of the wrong type ends the reading before them. A missing alias
                        // does not, as the escape tests show.
                        expectSettings(settings, "SCRABBLE", 0.5, 300);
                    }
                    break;
                case Value::Big:
                    if (type == 3 && size == 8) {
                        expectSettings(settings, "TURNIEJ", 2.5, 400);
                    } else {
                        // The alias was read earlier and stays; the valid small points come later
                        // and are lost.
                        expectSettings(settings, "TURNIEJ", 0.5, 300);
                    }
                    break;
                case Value::Small:
                    if (type == 4 && size == 4) {
                        expectSettings(settings, "TURNIEJ", 2.5, 400);
                    } else {
                        // Small points are read last, so a bad value here costs nothing else.
                        expectSettings(settings, "TURNIEJ", 2.5, 300);
                    }
                    break;
                }
            }
        }
    }
    // Guards against a loop that silently runs short: 3 values, 10 types and 11 sizes make 330
    // loads.
    EXPECT_EQ(tried, 3 * 10 * 11);
}

// --- A damaged user.reg ----------------------------------------------------------------------

TEST(DamagedUserReg, CutAtEveryByteLosesOnlyTheCutValueAndWhatFollows) {
    const std::string whole = userReg(kAliasData, kBigData, kSmallData);
    // Where each value's line starts and ends (without its line break).
    const auto lineOf = [&](std::string_view name) {
        const std::size_t start = whole.find(name);
        // The end is the position of the line break itself, so a cut exactly there keeps the full
        // line without its break, and that must still be read.
        return std::pair{start, whole.find('\n', start)};
    };
    const auto [aliasStart, aliasEnd] = lineOf(kAliasName);
    const auto [bigStart, bigEnd] = lineOf(kBigName);
    const auto [smallStart, smallEnd] = lineOf(kSmallName);
    // The bound is inclusive: cut 0 is an empty file, where all defaults hold, and the last cut is
    // the undamaged text.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(testing::Message() << "cut after " << cut << " bytes");
        const settings::Settings settings = load(std::string_view(whole).substr(0, cut));
        // A value whose line is whole is read as written; one whose line is not there keeps
        // its default; the cut line itself may read as a shorter value or not at all.
        if (cut >= aliasEnd) {
            // Between start and end nothing is asserted, since the partial line has no single
            // right reading.
            EXPECT_EQ(settings.databaseAlias, "TURNIEJ");
        } else if (cut <= aliasStart) {
            EXPECT_EQ(settings.databaseAlias, "SCRABBLE");
        }
        if (cut >= bigEnd) {
            EXPECT_EQ(settings.byeCredit.bigPoints, 2.5);
        } else if (cut <= bigStart) {
            EXPECT_EQ(settings.byeCredit.bigPoints, 0.5);
        }
        if (cut >= smallEnd) {
            EXPECT_EQ(settings.byeCredit.smallPoints, 400);
        } else if (cut <= smallStart) {
            EXPECT_EQ(settings.byeCredit.smallPoints, 300);
        }
    }
}

// aliasData is the raw text after the equals sign, with its quotes, as the file would hold it;
// alias is the setting expected after loading.
struct EscapeCase {
    const char* name;
    std::string_view aliasData;
    const char* alias; // null: any text, as long as the bye values are read
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EscapeCase. Without it a failure would print the parameter less readably.
void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class BadEscapeTest : public testing::TestWithParam<EscapeCase> {};

// Wine drops a line it cannot read, so a damaged alias counts as missing and never costs the
// bye values that follow.
TEST_P(BadEscapeTest, DamagedAliasIsMissingAndTheByeValuesAreStillRead) {
    const EscapeCase& c = GetParam();
    const settings::Settings settings = load(userReg(c.aliasData, kBigData, kSmallData));
    if (c.alias) {
        EXPECT_EQ(settings.databaseAlias, c.alias);
    }
    EXPECT_EQ(settings.byeCredit.bigPoints, 2.5);
    EXPECT_EQ(settings.byeCredit.smallPoints, 400);
}

// The expected SCRABBLE means the whole line was dropped. Where the line survives, \q gives q,
// \101 is octal for 65, the letter A, and \x0 stops at N, which is no hex digit, so the zero ends
// the string after TUR. Row names become part of the test names and may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Escapes, BadEscapeTest,
    testing::Values(EscapeCase{"HexEscapeWithoutDigits", "\"TUR\\xZZ\"", "SCRABBLE"},
                    EscapeCase{"HexEscapeAtTheClosingQuote", "\"TUR\\x\"", "SCRABBLE"},
                    EscapeCase{"BackslashEatsTheClosingQuote", "\"TUR\\\"", "SCRABBLE"},
                    EscapeCase{"NoClosingQuote", "\"TURNIEJ", "SCRABBLE"},
                    EscapeCase{"BytesThatAreNotUtf8", "\"TUR\xc3\x28\"", "SCRABBLE"},
                    EscapeCase{"ControlCharacterInside", "\"TUR\x01NIEJ\"", "SCRABBLE"},
                    EscapeCase{"TextAfterTheClosingQuote", "\"TURNIEJ\" x", "SCRABBLE"},
                    EscapeCase{"UnknownEscapeIsTheCharacterItself", "\"TUR\\qNIEJ\"", "TURqNIEJ"},
                    EscapeCase{"EscapedZeroEndsTheString", "\"TUR\\x0NIEJ\"", "TUR"},
                    EscapeCase{"LoneSurrogate", "\"TUR\\xd800\"", nullptr},
                    EscapeCase{"OctalEscape", "\"TUR\\101\"", "TURA"}),
    [](const testing::TestParamInfo<EscapeCase>& row) { return std::string(row.param.name); });

// The generator is taken by reference so that each call goes on with the sequence; a copy would
// repeat the same bytes. Every byte value can occur, zero, quotes and line breaks included.
std::string garbage(std::mt19937& random, std::size_t length) {
    std::string bytes(length, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

TEST(DamagedUserReg, BinaryGarbageNeverChangesAValueWhoseLinesAreWhole) {
    // The fixed seed gives the same junk on every run, so the round number in a failure is enough
    // to reproduce it.
    std::mt19937 random(20240601);
    const std::string valid = userReg(kAliasData, kBigData, kSmallData);
    const std::string keys = valid.substr(kHeader.size());
    int tried = 0;
    for (int round = 0; round < 300; ++round, ++tried) {
        SCOPED_TRACE(testing::Message() << "garbage round " << round);
        const std::string junk = garbage(random, 1 + random() % 400);
        // The whole file garbage: nothing read, nothing thrown.
        expectSettings(load(junk), "SCRABBLE", 0.5, 300);
        // Garbage before the keys and after them; a blank line ends any continued hex line.
        expectSettings(load(std::string(kHeader) + junk + "\n\n" + keys), "TURNIEJ", 2.5, 400);
        // The valid text ends with a line break, so the junk starts on a line of its own and
        // cannot extend the last value.
        expectSettings(load(valid + junk), "TURNIEJ", 2.5, 400);
        // Garbage inside the alias's quotes: the alias is whatever it reads as, or missing.
        std::string inside = junk;
        // Without quotes, backslashes and line feeds the junk can neither close the string, escape
        // the closing quote nor start a new line, so the damage stays within the alias's line.
        std::erase_if(inside, [](char c) { return c == '"' || c == '\\' || c == '\n'; });
        const settings::Settings settings =
            load(userReg("\"" + inside + "\"", kBigData, kSmallData));
        EXPECT_EQ(settings.byeCredit.bigPoints, 2.5);
        EXPECT_EQ(settings.byeCredit.smallPoints, 400);
    }
    EXPECT_EQ(tried, 300);
}

// --- An alias file that cannot be used --------------------------------------------------------

class AliasFileTest : public testing::Test {
protected:
    // Each call replaces the same aliases.ini, so a section must be resolved before the next one
    // is written.
    QString write(const std::string& text) const {
        const QString path = QString::fromStdString((directory.path() / "aliases.ini").string());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // Thrown because GoogleTest's fatal assertions work only in functions returning void.
            throw std::runtime_error("cannot write the alias file");
        }
        file.write(text.data(), static_cast<qint64>(text.size()));
        // Closing flushes QFile's buffer, so the resolver reads the complete text.
        file.close();
        ::chmod(QFile::encodeName(path).constData(), 0600);
        return path;
    }

    // What the window and the command line do with the alias: connect and choose a tournament.
    static std::string connectionError(const settings::ResolvedAlias& alias) {
        database::Connection connection(alias.target, settings::loginHandler(alias.login),
                                        alias.options);
        store::ProgramState programState;
        // Only a DatabaseError becomes text; any other exception escapes and fails the test.
        try {
            store::SelectTournament(connection, programState, 0);
        } catch (const database::DatabaseError& error) {
            return error.what();
        }
        // An empty result means that connecting and choosing both succeeded.
        return {};
    }

    // GoogleTest makes a new fixture object for each test, so no alias file is shared between
    // tests.
    TempDirectory directory{"zestawak-alias"};
};

TEST_F(AliasFileTest, LockTimeoutIsFiveSecondsUnlessTheSectionSaysOtherwise) {
    EXPECT_EQ(
        settings::resolveDatabaseAlias("S", write("[S]\nDatabase=/a.fdb\n")).options.lockTimeout,
        std::chrono::seconds(5));
    // A key with nothing after the equals sign counts as not set. The next case shows that key
    // names ignore case and spaces around the equals sign.
    EXPECT_EQ(settings::resolveDatabaseAlias("S", write("[S]\nDatabase=/a.fdb\nLockTimeout=\n"))
                  .options.lockTimeout,
              std::chrono::seconds(5));
    EXPECT_EQ(settings::resolveDatabaseAlias("S", write("[S]\nDatabase=/a.fdb\nlocktimeout = 12\n"))
                  .options.lockTimeout,
              std::chrono::seconds(12));
    // The 12 belongs to section S and must not leak into an alias that has no section.
    EXPECT_EQ(
        settings::resolveDatabaseAlias("nothing", write("[S]\nLockTimeout=12\nDatabase=/a.fdb\n"))
            .options.lockTimeout,
        std::chrono::seconds(5));
}

TEST_F(AliasFileTest, ConnectTimeoutIsFifteenSecondsUnlessTheSectionSaysOtherwise) {
    const settings::ResolvedAlias unset =
        settings::resolveDatabaseAlias("S", write("[S]\nDatabase=/a.fdb\n"));
    EXPECT_EQ(unset.options.connectTimeout, std::chrono::seconds(15));
    // Both timeouts are given different values, so a mix-up between them would show.
    const settings::ResolvedAlias given = settings::resolveDatabaseAlias(
        "S", write("[S]\nDatabase=/a.fdb\nconnecttimeout = 2\nLockTimeout=7\n"));
    EXPECT_EQ(given.options.connectTimeout, std::chrono::seconds(2));
    EXPECT_EQ(given.options.lockTimeout, std::chrono::seconds(7));
}

TEST_F(AliasFileTest, UnusableTimeoutOrDriverIsAnErrorNamingIt) {
    for (const std::string setting :
         {"LockTimeout=0", "LockTimeout=-3", "LockTimeout=abc", "LockTimeout=3601",
          "LockTimeout=1.5", "ConnectTimeout=0", "ConnectTimeout=3601", "ConnectTimeout=15s",
          "Driver=Paradox", "Driver=INTRBASE"}) {
        SCOPED_TRACE(setting);
        try {
            settings::resolveDatabaseAlias("S", write("[S]\nDatabase=/a.fdb\n" + setting + "\n"));
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining
            // settings are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const settings::AliasFileError& error) {
            EXPECT_TRUE(contains(error.what(), setting)) << error.what();
            EXPECT_TRUE(contains(error.what(), "aliases.ini")) << error.what();
        }
    }
    // The lower-case spelling is accepted, which shows that the driver check does not simply
    // refuse every Driver line.
    EXPECT_NO_THROW(
        settings::resolveDatabaseAlias("S", write("[S]\nDatabase=/a.fdb\nDriver=firebird\n")));
}

TEST_F(AliasFileTest, MissingDatabaseFileIsNamedInTheConnectionError) {
    // The folder is never created, and the section has no Host, so the error arises without a
    // server being named.
    const std::string path = (directory.path() / "no-such-folder" / "turniej.fdb").string();
    const std::string error =
        connectionError(settings::resolveDatabaseAlias("S", write("[S]\nDatabase=" + path + "\n")));
    EXPECT_TRUE(contains(error, "Nie udało się połączyć z bazą danych " + path)) << error;
    EXPECT_TRUE(contains(error, "No such file or directory")) << error;
}

TEST_F(AliasFileTest, ServerSideFaultsAreNamedInTheConnectionError) {
    PrivateServer server;
    TestDatabase db(server);
    addTournament(db);
    const std::string login = "User=SYSDBA\nPassword=" + db.credentials().password + "\n";
    const std::string where = "Host=127.0.0.1\nPort=" + server.port() + "\n";
    // Each call rewrites the section and connects afresh, so the steps below differ only in the
    // lines they pass.
    const auto errorFor = [&](const std::string& section) {
        return connectionError(settings::resolveDatabaseAlias("S", write("[S]\n" + section)));
    };

    // Checked first as the baseline: each later step spoils one thing in this section, so its
    // error can be put down to that change.
    EXPECT_EQ(errorFor("Database=" + db.path() + "\n" + where + login),
              ""); // the section as it should be

    // The folder exists here but the file does not, and this time the path travels through the
    // server, whose answer must still name it.
    const std::string missing = (directory.path() / "turniej.fdb").string();
    std::string error = errorFor("Database=" + missing + "\n" + where + login);
    EXPECT_TRUE(contains(error, missing)) << error;
    EXPECT_TRUE(contains(error, "No such file or directory")) << error;

    error = errorFor("Database=" + db.path() + "\n" + where + login + "CharacterSet=KLINGON\n");
    EXPECT_TRUE(contains(error, "KLINGON")) << error;

    error = errorFor("Database=" + db.path() + "\n" + where + "User=SYSDBA\nPassword=wrong\n");
    EXPECT_TRUE(contains(error, "Your user name and password are not defined")) << error;
    // The rejected password must not be repeated in the message.
    EXPECT_FALSE(contains(error, "wrong")) << error;

    // Must come last, since all the steps above need the running server. The section is the
    // baseline's again, so only the server's absence can cause the error.
    server.kill(); // a port where nothing listens
    error = errorFor("Database=" + db.path() + "\n" + where + login);
    EXPECT_TRUE(contains(error, "127.0.0.1")) << error;
    EXPECT_TRUE(contains(error, "Failed to establish a connection")) << error;
}

} // namespace
} // namespace zestawak::test
