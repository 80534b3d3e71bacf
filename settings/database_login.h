#pragma once

#include "database/connection_target.h"
#include "database_alias.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace zestawak::settings {

// The login of the manager program's database when nothing else gives one.
struct DefaultLogin {
    static constexpr const char* kUser = "SYSDBA";
    static constexpr const char* kPassword = "plumtrove";
};

// Firebird's own login variables, ISC_USER and ISC_PASSWORD; unset or empty counts as not
// given.
struct LoginEnvironment {
    std::optional<std::string> user;
    std::optional<std::string> password; // never printed or logged

    static LoginEnvironment fromProcess();
};

// A password that must not be used: it sits in an alias file that others may read.
class LoginRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each of the two from the alias file's section, else from the environment, else the default.
std::string DatabaseUserName(const AliasLogin& alias, const LoginEnvironment& environment);
// Throws LoginRefused when the alias file holds a password but is not private to its owner,
// as ~/.pgpass is treated.
std::string DatabasePassword(const AliasLogin& alias, const LoginEnvironment& environment);

// The login handler: called each time the connection opens.
database::Credentials dbLogin(const AliasLogin& alias, const LoginEnvironment& environment);

// dbLogin over the process environment as it is at each opening, for database::Connection.
database::LoginHandler loginHandler(AliasLogin alias);

} // namespace zestawak::settings
