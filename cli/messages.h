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
