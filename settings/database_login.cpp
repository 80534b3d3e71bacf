#include "database_login.h"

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

#ifndef _WIN32
// The file name as it can be pasted into a shell.
std::string shellWord(const std::string& text) {
    const bool plain =
        !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "abcdefghijklmnopqrstuvwxyz"
                                                "0123456789/._-+") == std::string::npos;
    if (plain) {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
#endif

#ifdef _WIN32
// What makes the alias file private, as commands that cmd and PowerShell alike take (no
// %VARIABLE%), with the path as Windows writes it.
std::string windowsRefusal(const AliasLogin& alias) {
    const std::string file = QDir::toNativeSeparators(alias.aliasFile).toStdString();
    const std::string refused = "Plik aliasów " + file +
                                " zawiera hasło, a prawo odczytu mają do niego nie tylko jego "
                                "właściciel, SYSTEM i Administratorzy, więc hasło nie zostało "
                                "użyte. ";
    if (!alias.fileOwnedByUser) {
        // Only a copy made by the user belongs to the user: taking ownership needs rights a
        // referee may not have. The copy gets the folder's inherited access list.
        const std::string copy = "\"" + file + ".nowy\"";
        return refused +
               "Jego właścicielem jest inne konto (zapewne utworzono go w programie "
               "uruchomionym jako administrator). Utwórz go na nowo jako zwykły użytkownik: w "
               "wierszu poleceń otwartym zwykłym sposobem (nie „jako administrator”) wykonaj "
               "kolejno: copy \"" +
               file + "\" " + copy + ", potem del \"" + file + "\", potem move " + copy + " \"" +
               file + "\" (albo usuń z niego hasło).";
    }
    // The built-in accounts by their SIDs, whose names depend on the language of Windows; the
    // owner through OWNER RIGHTS, which needs no user name.
    return refused + "Wykonaj: icacls \"" + file +
           "\" /inheritance:r /grant:r \"*S-1-3-4:F\" \"*S-1-5-18:F\" \"*S-1-5-32-544:F\" (albo "
           "usuń z niego hasło).";
}
#endif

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
        if (!alias.fileIsPrivate) {
#ifdef _WIN32
            throw LoginRefused(windowsRefusal(alias));
#else
            const std::string file = alias.aliasFile.toStdString();
            throw LoginRefused("Plik aliasów " + file +
                               " zawiera hasło, a dostęp do niego mają inni użytkownicy, więc "
                               "hasło nie zostało użyte. Wykonaj: chmod 600 " +
                               shellWord(file) + " (albo usuń z niego hasło).");
#endif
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
    return [alias = std::move(alias)] { return dbLogin(alias, LoginEnvironment::fromProcess()); };
}

} // namespace zestawak::settings
