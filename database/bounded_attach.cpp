#include "bounded_attach.h"

#include "database_error.h"
#include "server_reachability.h"

namespace zestawak::database {

namespace {

// "127.0.0.1", or "127.0.0.1 (port 3051)".
std::string serverPlace(const ConnectionTarget& target) {
    return target.port.empty() ? target.host : target.host + " (port " + target.port + ")";
}

std::string secondsText(std::chrono::seconds seconds) {
    return std::to_string(seconds.count()) + " s";
}

bool hasError(const Firebird::CheckStatusWrapper& status, ISC_STATUS code) {
    const intptr_t* item = status.getErrors();
    while (item && *item != isc_arg_end) {
        const intptr_t tag = *item++;
        if (tag == isc_arg_gds && *item == code) {
            return true;
        }
        item += tag == isc_arg_cstring ? 2 : 1; // a counted string has its length and its text
    }
    return false;
}

// Whether the vector holds the operating system's error `code` under `tag` (isc_arg_unix,
// isc_arg_win32): the server's system, not necessarily this one.
bool hasSystemError(const Firebird::CheckStatusWrapper& status, intptr_t tag, intptr_t code) {
    const intptr_t* item = status.getErrors();
    while (item && *item != isc_arg_end) {
        const intptr_t itemTag = *item++;
        if (itemTag == tag && *item == code) {
            return true;
        }
        item += itemTag == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

// ENOENT on Linux; ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND on Windows.
constexpr intptr_t kUnixNoSuchFile = 2;
constexpr intptr_t kWindowsFileNotFound = 2;
constexpr intptr_t kWindowsPathNotFound = 3;

} // namespace

void requireHostAnswers(const ConnectionTarget& target, std::chrono::seconds connectTimeout) {
    if (target.host.empty()) {
        return;
    }
    if (probeServer(target.host, target.port, connectTimeout) == Reachability::NoAnswer) {
        throw DatabaseError(
            "Nie udało się połączyć z bazą danych " + target.database + ": komputer " +
            serverPlace(target) + " nie odpowiedział w ciągu " + secondsText(connectTimeout) +
            " (ConnectTimeout w pliku aliasów). Sprawdź, czy ten komputer jest włączony i "
            "osiągalny w sieci, a serwer Firebird na nim uruchomiony, i spróbuj ponownie.");
    }
}

std::string explainFailedAttach(const Firebird::CheckStatusWrapper& status,
                                const ConnectionTarget& target, std::chrono::seconds connectTimeout,
                                std::chrono::steady_clock::duration waited) {
    // The same code also means a server that refused at once; only the time tells them apart.
    if (!target.host.empty() && hasError(status, isc_connect_reject) &&
        waited >= connectTimeout * 9 / 10) {
        return "Nie udało się połączyć z bazą danych " + target.database + ": serwer " +
               serverPlace(target) + " przyjął połączenie, ale nie odpowiedział w ciągu " +
               secondsText(connectTimeout) +
               " (ConnectTimeout w pliku aliasów). Serwer Firebird jest zapewne zawieszony albo "
               "pod tym adresem działa inny program. Sprawdź serwer i spróbuj ponownie.";
    }
    if (target.host.empty() && hasError(status, isc_already_opened)) {
        return "Nie udało się otworzyć pliku bazy danych " + target.database +
               ": ma go otwarty inny program, który korzysta z niego bez serwera Firebird, na "
               "wyłączność. Zamknij ten program albo niech oba łączą się przez serwer Firebird "
               "(Host= w pliku aliasów), i spróbuj ponownie.";
    }
    return {};
}

bool foundNoDatabaseFile(const Firebird::CheckStatusWrapper& status) {
    return hasError(status, isc_io_error) && hasError(status, isc_io_open_err) &&
           (hasSystemError(status, isc_arg_unix, kUnixNoSuchFile) ||
            hasSystemError(status, isc_arg_win32, kWindowsFileNotFound) ||
            hasSystemError(status, isc_arg_win32, kWindowsPathNotFound));
}

} // namespace zestawak::database
