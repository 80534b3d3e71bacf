#pragma once

// What a seeding and its undo tell the referee: a fixed text is a k…Message constant, a text
// with values a …Message() function (README: Messages). The window shows the seeding's texts
// in its boxes, with the captions below, word for word; the command line prints them.

#include "engine/bye_choice.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zestawak::store {
struct SeedingRecord;
}

namespace zestawak::seeding {

struct UnjournalledSeeding;

inline constexpr const char* kSeededMessage = "Rozstawienie utworzone";
inline constexpr const char* kDryRunMessage = "Rozstawienie znalezione; nic nie zapisano";
inline constexpr const char* kNoPlayersMessage = "Nie wczytano turnieju";
// The round window wrote only what it showed; the round as it stands now pairs otherwise.
inline constexpr const char* kRoundChangedSincePreviewMessage =
    "Runda zmieniła się od podglądu: tym systemem rozstawienie wyszłoby teraz inne niż pokazane. "
    "Nic nie zapisano. Proszę obejrzeć nowy podgląd.";
inline constexpr const char* kOkCaption = "Ok";
inline constexpr const char* kErrorCaption = "Błąd";

// Why the referee's bye player cannot sit out, naming the start number. Only the command line
// chooses a bye player.
std::string byeRefusalMessage(engine::ByeChoiceProblem problem, std::int32_t startNr);

// Undo, which the round window and the command line both offer: no text names a command.
inline constexpr const char* kNothingToUndoMessage =
    "W dzienniku nie ma rozstawienia tego turnieju, które można cofnąć.";
// "Cofnięto rozstawienie rundy zapisane … (system …)." (or what a dry run would do), naming the
// system as the caller's user knows it.
std::string undoneMessage(const store::SeedingRecord& record, bool dryRun,
                          std::string_view systemName);

// An entry the undo will not write back: "Wpis dziennika rozstawień FILE: WHAT. …", nothing
// changed.
std::string entryRefusedMessage(const std::string& file, const std::string& what);
inline constexpr const char* kEntryEditedMessage =
    "jego treść zmieniono po zapisie (suma kontrolna się nie zgadza)";

// The seeding an undo would take back is not the one the referee was shown: a newer one came in.
std::string otherThanShownMessage(const store::SeedingRecord& newest);
// Why the newest seeding, written without its journal entry, cannot be taken back.
std::string unjournalledMessage(const UnjournalledSeeding& seeding);

// A system as every Polish sentence names it: the window's caption ("halves" → "Połówkowy"). The
// journal and the round keep the English name; a name of no system is kept as it is.
std::string systemCaption(std::string_view storedName);

// The undo journal: "Dziennik rozstawień PATH: WHY".
std::string journalMessage(const std::string& path, const std::string& why);

// The file of avoid lists and fixed tables (tournament_wishes.h).
std::string wishesDamagedMessage(const std::string& path, int line, const std::string& fault);
std::string wishesUnreadableMessage(const std::string& path, const std::string& reason);
std::string wishesUnwritableMessage(const std::string& path, const std::string& reason);
// A file of a tournament no longer in the database: moved aside, or left where it is.
std::string staleWishesMovedMessage(const std::string& path, const std::string& movedTo);
std::string staleWishesKeptMessage(const std::string& path, const std::string& folder);
std::string wishesUnknownStartNumberMessage(const std::string& path, std::int32_t startNr);
// What is wrong with a line of it (the fault of wishesDamagedMessage): a number missing where
// `what` stands, a word where none belongs, or the lines themselves.
std::string wishesMissingNumberFault(const char* what);
std::string wishesUnexpectedWordFault(const std::string& word);
inline constexpr const char* kWishesStartNumberWhat = "numer startowy";
inline constexpr const char* kWishesRoundWhat = "runda";
inline constexpr const char* kWishesTournamentWhat = "turniej";
inline constexpr const char* kWishesTableWhat = "stół";
inline constexpr const char* kWishesShortAvoidListFault =
    "lista unikania potrzebuje co najmniej dwóch numerów startowych";
inline constexpr const char* kWishesUnknownLineFault =
    "nieznany wiersz (znane: tournament, tournament-name, avoid, table)";
inline constexpr const char* kWishesNoTournamentLineFault = "brak wiersza tournament";
inline constexpr const char* kWishesOtherTournamentFault = "plik innego turnieju";
// Why it cannot be read or written (the reason of wishesUnreadableMessage and
// wishesUnwritableMessage).
inline constexpr const char* kWishesTooLargeReason = "plik jest za duży";
inline constexpr const char* kWishesNotRemovableReason = "nie można go usunąć";
inline constexpr const char* kWishesNoFolderReason = "nie można utworzyć folderu";
std::string journalUnreadableMessage(const std::string& reason);
std::string journalDamagedMessage(const std::string& fault);
std::string journalFolderMessage(const std::string& folder);
inline constexpr const char* kJournalBusyMessage = "jest zajęty przez inną kopię programu";
std::string journalUnwritableMessage(const std::string& reason);
std::string journalPermissionMessage(const std::string& folder);
std::string journalFolderUnsyncedMessage(const std::string& reason);
inline constexpr const char* kJournalNotRegularMessage =
    "to nie jest zwykły plik (np. potok, urządzenie albo gniazdo), więc program go nie otwiera. "
    "Proszę go usunąć albo przenieść";
// A file of the journal above the size it reads, the limit in whole megabytes rounded up.
std::string journalTooBigMessage(std::int64_t maxBytes);
// An entry above the size the journal takes, both sizes in whole megabytes rounded down.
std::string journalEntryTooBigMessage(std::int64_t bytes, std::int64_t maxBytes);
inline constexpr const char* kJournalEntryVanishedMessage =
    "zniknął w czasie czytania dziennika (zmieniła go inna kopia programu); proszę spróbować "
    "ponownie";
// One entry's file that does not read as an entry; journalDamagedMessage is the whole journal's.
std::string journalEntryDamagedMessage(const std::string& fault);
inline constexpr const char* kJournalEntryNotRemovedMessage = "nie można go usunąć";

// Files in a database's folder of the journal that are no entries of it (a name that does not
// fit, a number above the highest it wrote): skipped, said once by the command that met them.
std::string journalStraysMessage(const std::string& folder, const std::string& someNames,
                                 std::size_t count);
// .sequence holds no number the journal could have written.
std::string journalSequenceMessage(std::uint64_t last);
std::string journalMoveMessage(const std::string& folder);
std::string journalMovedButKeptMessage(const std::string& folder);
inline constexpr const char* kJournalDiskFullMessage =
    "na dysku nie ma miejsca na wpis. Proszę zwolnić miejsce na dysku";
// The newest entry does not match the round, and the journal cannot be written now: the newer
// seeding was most likely written without its entry (nor its marker).
std::string unjournalledByStateMessage(const std::string& journalState);

// What is wrong inside the journal: "PLACE.NAME: FAULT" (journalFieldMessage), or the whole.
std::string journalFieldMessage(const std::string& place, const std::string& name,
                                const std::string& fault);
std::string notAJournalMessage(const std::string& parseError, long long offset);
// The parseError of a journal that is JSON but not an object.
inline constexpr const char* kJsonNotAnObjectReason = "zamiast obiektu JSON jest inna wartość";
inline constexpr const char* kJournalPlace = "dziennik";
inline constexpr const char* kJournalFilePlace = "plik";
inline constexpr const char* kMissingFieldMessage = "brak pola";
inline constexpr const char* kTextExpectedMessage = "oczekiwano tekstu";
inline constexpr const char* kListExpectedMessage = "oczekiwano listy";
inline constexpr const char* kObjectExpectedMessage = "oczekiwano obiektu";
inline constexpr const char* kPairExpectedMessage = "oczekiwano pary [przed, po]";
inline constexpr const char* kIntegerExpectedMessage = "oczekiwano liczby całkowitej";
inline constexpr const char* kNumberAsTextExpectedMessage =
    "oczekiwano liczby zapisanej jako tekst";
inline constexpr const char* kUnknownJournalMessage = "nieznany rodzaj lub wersja dziennika";
inline constexpr const char* kEntryNotAnObjectMessage = "wpis nie jest obiektem";
inline constexpr const char* kMissingAfterValuesMessage =
    "zapis rozstawienia nie podał wartości po zmianie dla każdego wiersza";

} // namespace zestawak::seeding
