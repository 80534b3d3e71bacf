#pragma once

#include "engine/fixed_tables.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace zestawak::report {

// Why a file cannot be written there, in the referee's words rather than the system's English,
// for the window and the command line alike: a folder in its place, a folder that is not there
// or is a file, no right to write in the folder or to replace the file. `folderShown` is the
// folder as the caller names it to the referee. Empty when nothing stands in the way.
QString pathProblem(const QFileInfo& target, const QString& folderShown);

// Why a write that was tried failed: pathProblem() when the path explains it, else what the
// file's error says (a file that would not open, a disk that is full).
QString writeFailure(const QFileInfo& target, const QString& folderShown,
                     QFileDevice::FileError error);

// Why a file named for output is not written, lest it harm what stands there (targetProblem).
inline constexpr const char* kSymbolicLinkTargetMessage =
    "to dowiązanie symboliczne; program nie zapisuje przez dowiązanie, żeby nie zastąpić tego, "
    "na co ono wskazuje. Proszę podać ścieżkę zwykłego pliku";
inline constexpr const char* kNotAFileTargetMessage =
    "to nie jest zwykły plik (np. potok, urządzenie albo gniazdo), więc program go nie "
    "zastępuje. Proszę podać ścieżkę zwykłego pliku";
inline constexpr const char* kDatabaseTargetMessage =
    "to plik bazy danych turnieju; zastąpienie go zniszczyłoby turniej. Proszę podać inną "
    "nazwę pliku";
// The engine's folder, as the referee can find it.
QString engineFolderTargetMessage(const QString& folder);
// The suffixes the command writes, lower case, without the dot.
QString foreignFileTargetMessage(const QStringList& suffixes);

// The layout's own words (pairing_layout.h), the same in every format that shows them: the dry
// run's banner, the printing time in the head, the title over the list of where everyone plays,
// a player the round's roster does not hold.
inline constexpr const char* kPreviewBanner = "PODGLĄD — nic nie zostało zapisane";
QString printedAtPhrase(const QString& when); // "wydrukowano 2025-03-14 18:05"
inline constexpr const char* kWhereEveryonePlaysTitle = "Gdzie kto gra";
QString unlistedPlayerLabel(std::int32_t ref); // "gracz 999 spoza listy"

// The avoid lists and fixed tables (avoid_report.h words the lists and players for these).
// The pairing honours `binding` avoid lists of the tournament.
QString avoidListsInForceMessage(int binding);
// A fixed table left out of this round: the player as labelled, the table, and why.
QString fixedTableLeftOutMessage(const QString& player, std::int32_t tableNr,
                                 engine::FixedTableProblem problem);
// No pairing honours the lists, one exists without them: which lists block (their texts), and
// how to pair without them (`alternative`: a command, or what to press).
QString blockingAvoidListsMessage(const QStringList& blocking, const QString& alternative);
// The mark of a Danish pair that a list keeps apart: the list's name, or "nr 2" for one without.
QString avoidedPairMark(const QString& list);

// The explanation of a round no system pairs (no_pairing_report.h): its fixed sentences and
// phrases. The sentences about the players who have met everyone are put together from parts
// and stay with the grammar that joins them there.
QString noPairingHeadMessage(const QString& systemCaption); // "Nie udało się … (Szwajcar)."
QString tooFewPlayersMessage(std::size_t activePlayers);
// The bye of the explained round: `chosen` when the referee named it with --bye.
QString explainedByeMessage(const QString& player, bool chosen);
// Several closed groups need the blocking players: one of them, or `count` of them.
QString needOneBlockingMessage(std::size_t lines, const QString& player);
QString needFewBlockingMessage(std::size_t lines, const QString& players, std::size_t count);
inline constexpr const char* kNoPairingWithoutRepeatMessage =
    "Tej rundy nie da się rozstawić bez powtórzenia pary.";
inline constexpr const char* kNoAlternativeMessage =
    "Żaden inny system ani inna pauza nie rozstawi tej rundy.";
inline constexpr const char* kWhatToDoHeading = "Co zrobić:";
// An alternative that pairs the round: another system, or another bye player.
QString systemAlternative(const QString& systemCaption, bool allowsRematches);
QString byeAlternative(const QString& player);
// What the suggested commands do, said once below them.
inline constexpr const char* kSuggestionsWriteNothingMessage =
    "Te polecenia tylko wypisują rozstawienie; nic nie zapisują w bazie.";
inline constexpr const char* kSuggestionsDryRunMessage =
    "Z --dry-run te polecenia tylko pokazują rozstawienie; to samo polecenie bez --dry-run "
    "zapisze je w bazie.";
inline constexpr const char* kSuggestionsWriteMessage =
    "Każde z tych poleceń od razu zapisze rozstawienie w bazie; z --dry-run tylko je pokaże.";

// Why a pairing is as it is (why_report.h), one sentence a decision. Players come as the caller
// names them ("nr 4 Paweł Grabowski" or "nr 4"), rounds as "runda 2" or "rundy 2 i 4"; no text
// gives a player a grammatical gender.
QString whyHeading(const QString& systemCaption); // "Dlaczego te pary — …"
QString whyTableHeading(std::int32_t tableNr, const QString& seeker, const QString& partner);
QString whyOwnGroup(const QString& first, const QString& last, std::int32_t size);
QString whyWidenedGroup(const QString& first, const QString& last, std::int32_t ownSize,
                        std::int32_t size);
QString whyMergedGroup(const QString& first, const QString& last, std::int32_t ownSize,
                       std::int32_t size);
QString whySeeker(const QString& seeker, bool inGroup);
QString whyPassedOverMet(const QString& candidate, const QString& seeker, const QString& rounds);
// list: its name, or its number on the round's list when it has none.
QString whyPassedOverAvoidList(const QString& candidate, const QString& seeker,
                               const QString& list);
QString whyPassedOverNoCompletion(const QString& candidate, const QString& seeker, bool inGroup);
QString whyPartner(const QString& partner, const QString& seeker, bool inGroup);
QString whyDanishPlaces(const QString& seeker, std::int32_t seekerPlace, const QString& partner,
                        std::int32_t partnerPlace);
QString whyDanishRepeat(const QString& seeker, const QString& partner, const QString& rounds);
QString whyStartByBalance(const QString& starter, std::int32_t starterBalance,
                          const QString& second, std::int32_t secondBalance);
QString whyStartByStreak(const QString& starter, std::int32_t balance, std::int32_t starterStreak,
                         const QString& second, std::int32_t secondStreak);
QString whyStartByCounter(const QString& starter, std::int32_t balance, std::int32_t streak,
                          std::int32_t counter);
QString whyByeByRule(const QString& player, std::int32_t byes, std::int32_t withFewest,
                     std::int32_t place);
QString whyByeChosen(const QString& player); // "… — wybrany przez sędziego"
QString whyRounds(const std::vector<std::int32_t>& roundNumbers); // "runda 2", "rundy 2 i 4"

} // namespace zestawak::report
