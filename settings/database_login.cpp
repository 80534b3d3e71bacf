/*
 * Chooses the user name and the password separately, so the two may come from different sources: a
 * section with only a user is paired with ISC_PASSWORD if that is set. The handler keeps the
 * alias's login but reads the environment anew at each call.
 */
#include "database_login.h"

#include "messages.h"

#include <QDir>
#include <QtGlobal>

namespace zestawak::settings {

namespace {

std::optional<std::string> variable(const char* name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty()) {
        return std::nullopt;
    }
    return value.toStdString();
}

} // namespace

LoginEnvironment LoginEnvironment::fromProcess() {
    return LoginEnvironment{variable("ISC_USER"), variable("ISC_PASSWORD")};
}

std::string DatabaseUserName(const AliasLogin& alias, const LoginEnvironment& environment) {
    if (!alias.user.empty()) {
        return alias.user;
    }
    if (environment.user && !environment.user->empty()) {
        return *environment.user;
    }
    return DefaultLogin::kUser;
}

std::string DatabasePassword(const AliasLogin& alias, const LoginEnvironment& environment) {
    if (!alias.password.empty()) {
        // Checked only when the section gives a password; a user name alone may sit in a public
        // file. Throwing here, not falling through, keeps another password from being tried
        // silently.
        if (!alias.fileIsPrivate) {
            throw LoginRefused(publicPasswordFileMessage(
                QDir::toNativeSeparators(alias.aliasFile).toStdString(), alias.fileOwnedByUser));
        }
        return alias.password;
    }
    if (environment.password && !environment.password->empty()) {
        return *environment.password;
    }
    return DefaultLogin::kPassword;
}

database::Credentials dbLogin(const AliasLogin& alias, const LoginEnvironment& environment) {
    return database::Credentials{DatabaseUserName(alias, environment),
                                 DatabasePassword(alias, environment)};
}

database::LoginHandler loginHandler(AliasLogin alias) {
    // Moved into the closure, which therefore needs nothing from the caller later.
    return [alias = std::move(alias)] { return dbLogin(alias, LoginEnvironment::fromProcess()); };
}

} // namespace zestawak::settings
