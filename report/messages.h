#pragma once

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
