#pragma once

// The command line's own texts for the referee (README: Messages).

#include <QString>
#include <cstdint>
#include <optional>

namespace zestawak::cli {

// The round a command speaks of, before what it says of it: "Turniej „Puchar”, runda 5:", "…,
// ostatnia runda:" for a round without a number, "…, bez rund:"; "?" for a nameless tournament.
QString roundContextMessage(const QString& tournament, bool hasRound,
                            std::optional<std::int32_t> roundNumber);

// Choosing --tournament's tournament: what is wrong with the choice (`selector` as echoed), and
// the list of them cut short.
inline constexpr const char* kNoTournamentsProblem = "w bazie danych nie ma turniejów";
inline constexpr const char* kNoTournamentsMessage = "W bazie danych nie ma turniejów.";
QString noTournamentAtMessage(const QString& position);
QString sharedPrefixMessage(const QString& selector);
QString sharedNameMessage(const QString& selector);
QString noSuchTournamentInNoneMessage(const QString& selector);
QString noSuchTournamentMessage(const QString& selector);
inline constexpr const char* kAllTournamentsHint = "… (wszystkie wypisze 'zestawak-cli turnieje')";

// Where the settings came from (settings --show and the connection check), and the notice that
// the registry file named is not there.
inline constexpr const char* kWindowsRegistrySourceMessage =
    "Źródło ustawień: rejestr Windows bieżącego użytkownika (Software\\Literion)";
QString defaultsSourceMessage(const QString& registryFile);
QString registryFileSourceMessage(const QString& registryFile);
QString noRegistryFileNoticeMessage(const QString& registryFile);

// Asked on a terminal before a command writes what it has just shown; "[t/N]": only an answer
// of yes writes.
inline constexpr const char* kSeedQuestion = "Zapisać to rozstawienie w bazie? [t/N] ";
inline constexpr const char* kUndoQuestion = "Cofnąć to rozstawienie w bazie? [t/N] ";
// The answer was not yes.
inline constexpr const char* kSeedDeclinedMessage = "Nic nie zapisano.";
inline constexpr const char* kUndoDeclinedMessage = "Nic nie zmieniono.";
// seed --why with a format that cannot carry the reasons.
inline constexpr const char* kWhyFormatMessage =
    "--why mówi swoje tylko przy --format text albo json; proszę wybrać jeden z nich";

// The avoid lists and fixed tables (unikaj, stół).
inline constexpr const char* kAvoidNumbersUsage =
    "lista unikania to co najmniej dwa różne numery startowe, np. 'unikaj dodaj 3 7'";
inline constexpr const char* kAvoidRemoveUsage =
    "trzeba podać numery startowe listy albo --name z jej nazwą (jedno z nich)";
inline constexpr const char* kTableSetUsage =
    "trzeba podać numer startowy i stół, np. 'stół ustaw 5 1'";
inline constexpr const char* kTableRemoveUsage =
    "trzeba podać jeden numer startowy, np. 'stół usuń 5'";
inline constexpr const char* kListTakesNoNumbersUsage = "pokaż nie przyjmuje numerów";
inline constexpr const char* kUntilRoundUsage =
    "--until-round przyjmuje numer rundy (liczbę dodatnią)";
inline constexpr const char* kNoSuchAvoidListMessage =
    "Turniej nie ma takiej listy unikania. Listy pokazuje 'zestawak-cli unikaj pokaż'.";
inline QString unknownStartNumberMessage(std::int32_t startNr) {
    return QStringLiteral("W turnieju nie ma gracza o numerze startowym %1. Proszę podać numer "
                          "z listy graczy turnieju.")
        .arg(startNr);
}
inline QString orphanWishesMessage(const QString& path) {
    return QStringLiteral("Uwaga: plik %1 dotyczy turnieju, którego nie ma już w bazie danych; "
                          "nie jest używany. Proszę go usunąć, gdy nie jest potrzebny.")
        .arg(path);
}

// seed --compare beside an option it has no use for.
inline constexpr const char* kCompareWithSystemMessage =
    "--compare porównuje wszystkie systemy; proszę nie podawać przy nim --system";
inline constexpr const char* kCompareFormatMessage =
    "--compare pisze tylko tekst albo JSON; proszę nie podawać przy nim --format csv|html, "
    "--output ani --why";
// The head of seed --compare's table: "Porównanie systemów. Turniej „Puchar”, runda 5: nic nie
// zapisano." (the context is refusalContext's).
inline constexpr const char* kCompareHead = "Porównanie systemów. %1 nic nie zapisano.";

} // namespace zestawak::cli
