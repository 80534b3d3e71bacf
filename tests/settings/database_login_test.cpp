/*
 * Checks how dbLogin picks the user and the password, each on its own: first the alias file, then
 * the environment, then built-in defaults. A password from an alias file that others can read is
 * refused with LoginRefused, even when the environment offers one too. DatabaseUserName follows
 * the same order for the name but does not refuse, and loginHandler puts the choice off until the
 * handler is called.
 */
#include "settings/database_login.h"

#include <gtest/gtest.h>

namespace zestawak::settings {
namespace {

// One row of inputs with the credentials expected from them. The last value in alias tells whether
// the file is private to its owner, which matters only when the file holds a password.
struct LoginCase {
    const char* name;
    AliasLogin alias;
    LoginEnvironment environment;
    std::string user;
    std::string password;
};

// Case names only, in test listings.
void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class DbLoginTest : public testing::TestWithParam<LoginCase> {};

TEST_P(DbLoginTest, TakesAliasFileThenEnvironmentThenDefaults) {
    const LoginCase& c = GetParam();
    const database::Credentials credentials = dbLogin(c.alias, c.environment);
    EXPECT_EQ(credentials.user, c.user);
    EXPECT_EQ(credentials.password, c.password);
    // The name shown to the user must agree with the one used for the login.
    EXPECT_EQ(DatabaseUserName(c.alias, c.environment), c.user);
}

const QString kFile = "/home/sedzia/.config/zestawak/aliases.ini";

// In EachPartFromItsOwnSource the file gives SEDZIA with an empty password, so the password comes
// from the environment: an empty string counts as not given in either source.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbLoginTest,
    testing::Values(LoginCase{"NothingGivenUsesTheDefaults", {}, {}, "SYSDBA", "plumtrove"},
                    LoginCase{"EnvironmentOverDefaults", {}, {"ADAM", "haslo1"}, "ADAM", "haslo1"},
                    LoginCase{"AliasFileOverEnvironment",
                              {"SEDZIA", "tajne", kFile, true},
                              {"ADAM", "haslo1"},
                              "SEDZIA",
                              "tajne"},
                    LoginCase{"EachPartFromItsOwnSource",
                              {"SEDZIA", "", kFile, true},
                              {std::nullopt, "haslo1"},
                              "SEDZIA",
                              "haslo1"},
                    LoginCase{"EmptyVariablesCountAsNotGiven", {}, {"", ""}, "SYSDBA", "plumtrove"},
                    LoginCase{"ReadableFileWithoutPasswordIsFine",
                              {"SEDZIA", "", kFile, false},
                              {},
                              "SEDZIA",
                              "plumtrove"}),
    [](const testing::TestParamInfo<LoginCase>& row) { return row.param.name; });

TEST(DbLogin, RefusesAPasswordInAFileOthersCanRead) {
    const AliasLogin alias{"SEDZIA", "tajne", kFile, false};
    try {
        dbLogin(alias, LoginEnvironment{"ADAM", "haslo1"});
        FAIL() << "the password was used";
    } catch (const LoginRefused& refusal) {
        const std::string message = refusal.what();
        EXPECT_NE(message.find(kFile.toStdString()), std::string::npos) << message;
        EXPECT_NE(message.find("chmod 600 " + kFile.toStdString()), std::string::npos) << message;
        // The message may name the file and the remedy, but not the password itself.
        EXPECT_EQ(message.find("tajne"), std::string::npos) << message;
    }
    // The user name alone may still be shown.
    EXPECT_EQ(DatabaseUserName(alias, {}), "SEDZIA");
}

TEST(DbLogin, RefusalQuotesAFileNameThatNeedsIt) {
    try {
        dbLogin({"", "tajne", "/home/Jan Kos/aliases.ini", false}, {});
        FAIL();
    } catch (const LoginRefused& refusal) {
        // The space in the path calls for quotes if the chmod command is to work in a shell; the
        // plain path in the test above stays unquoted.
        EXPECT_NE(std::string(refusal.what()).find("chmod 600 '/home/Jan Kos/aliases.ini'"),
                  std::string::npos);
    }
}

TEST(LoginHandler, ReadsTheEnvironmentAtEachOpening) {
    // The handler is made before the variables are set, so a login read at creation would fail the
    // first check, and one kept from the first call would fail the second.
    const database::LoginHandler handler = loginHandler(AliasLogin{});
    qputenv("ISC_USER", "PIERWSZY");
    qputenv("ISC_PASSWORD", "raz");
    EXPECT_EQ(handler().user, "PIERWSZY");
    qputenv("ISC_USER", "DRUGI");
    qunsetenv("ISC_PASSWORD");
    const database::Credentials second = handler();
    EXPECT_EQ(second.user, "DRUGI");
    EXPECT_EQ(second.password, "plumtrove");
    qunsetenv("ISC_USER");
}

} // namespace
} // namespace zestawak::settings
